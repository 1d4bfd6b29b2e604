#pragma once
// The problems the content linter found, in the order it found them.

#include <cstdio>
#include <string>
#include <vector>

/// One problem: the file, the line it sits on (0: the file as a whole), what it is in that line (a row
/// and cell, an element and attribute) and what is wrong with it.
struct LintFinding {
  std::string file;
  int line = 0;
  std::string where;
  std::string message;
};

/// Collects findings; the linter goes on after each, so one run lists every problem.
class LintReport {
 public:
  void add(std::string file, int line, std::string where, std::string message);
  const std::vector<LintFinding>& findings() const { return findings_; }
  bool empty() const { return findings_.empty(); }

  /// One finding per line, "file:line: where: message", the way compilers print, so editors jump to it.
  void print(std::FILE* out) const;

 private:
  std::vector<LintFinding> findings_;
};
