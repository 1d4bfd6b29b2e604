#pragma once
// What `pelavo --help` and `pelavo --version` print.

#include <optional>

/// Every option of the program, and where it looks for its files.
const char* programUsage();

/// "pelavo" and the version the build was made with.
const char* programVersion();

/// Prints the help or the version when the command line asks for one (-h, --help, --version
/// anywhere in it) and gives the exit status; nothing when it asks for neither.
std::optional<int> answerInfoRequest(int argc, const char* const* argv);
