#pragma once

#include <string>
#include <string_view>

// The host of an address as Firefox files its places under it: lower case,
// without user, password or port; empty when the address names none.
std::string HostOfUrl(std::string_view url);

// The host as moz_places.rev_host holds it: reversed, with a closing dot.
std::string ReversedHost(std::string_view host);
