#pragma once
// What the path and formation files share: where an element stands, and attributes that must say a
// number.

#include <initializer_list>
#include <string>

#include <tinyxml2.h>

#include "tools/lint/LintReport.h"

/// Reports problems at elements of one XML asset.
class XmlChecks {
 public:
  XmlChecks(std::string fileName, LintReport& report) : fileName_(std::move(fileName)), report_(report) {}

  const std::string& fileName() const { return fileName_; }
  void fileProblem(const std::string& message) const { report_.add(fileName_, 0, "", message); }
  /// `what` names the element for a reader of the file ("Bezier path index 3 <Path_4>").
  void problem(const tinyxml2::XMLElement& element, const std::string& what,
               const std::string& message) const;

  /// Every attribute in `required` is present and a decimal number (a whole one when `whole`);
  /// every one in `optional` that is present is too. False after any report.
  bool numbers(const tinyxml2::XMLElement& element, const std::string& what,
               std::initializer_list<const char*> required, std::initializer_list<const char*> optional = {},
               bool whole = false) const;

 private:
  bool number(const tinyxml2::XMLElement& element, const std::string& what, const char* name, bool required,
              bool whole) const;

  std::string fileName_;
  LintReport& report_;
};
