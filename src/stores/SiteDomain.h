#pragma once

#include <string>
#include <string_view>

// The site a host belongs to, as Firefox forgets it: its registrable domain
// under the Public Suffix List ("www.example.co.uk" is of "example.co.uk").
// An IP address, a single name such as "localhost", or a public suffix
// itself stands for itself. host is lower case, as HostOfUrl gives it.
std::string RegistrableDomain(std::string_view host);
