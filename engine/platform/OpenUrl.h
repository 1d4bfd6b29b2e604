#pragma once
// Hands a URL to the desktop: a web page to the browser, a mailto: link to the mail program.

#include <string>

namespace kelp {

/// Asks the system to open `url` with the program the user chose for it. False (with SDL's message on
/// stderr) when the system has no such program or refused; the game goes on either way.
bool openURL(const std::string& url);

}  // namespace kelp
