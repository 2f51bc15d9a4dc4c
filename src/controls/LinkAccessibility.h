#pragma once

// What a screen reader finds in a CStaticHyperLink: a link named by its
// caption, whose press action does what a click does.
//
// Registers, once per process, the factory that gives each link this face.
void InstallLinkAccessibility();
