#pragma once

// The entity reference HTML and XML both write for a character that would
// start or end markup (& < >); nullptr for any other character.
const char* MarkupReference(char c);
