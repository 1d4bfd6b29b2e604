/*
 * Keeps findings in the order they are added and prints one line for each, without the line number
 * when it is not above 0.
 */
#include "tools/lint/LintReport.h"

#include <utility>

void LintReport::add(std::string file, int line, std::string where, std::string message) {
  findings_.push_back({std::move(file), line, std::move(where), std::move(message)});
}

void LintReport::print(std::FILE* out) const {
  for (const LintFinding& f : findings_) {
    std::string place = f.line > 0 ? f.file + ":" + std::to_string(f.line) : f.file;
    if (!f.where.empty()) place += ": " + f.where;
    std::fprintf(out, "%s: %s\n", place.c_str(), f.message.c_str());
  }
}
