/*
 * Checks that an element's attributes hold numbers and reports those that do not at the element's
 * line. numbers() passes each listed name to number(), which judges the text with the strict
 * parsers of NumberText.
 */
#include "tools/lint/XmlChecks.h"

#include "tools/lint/NumberText.h"

void XmlChecks::problem(const tinyxml2::XMLElement& element, const std::string& what,
                        const std::string& message) const {
  report_.add(fileName_, element.GetLineNum(), what, message);
}

bool XmlChecks::numbers(const tinyxml2::XMLElement& element, const std::string& what,
                        std::initializer_list<const char*> required,
                        std::initializer_list<const char*> optional, bool whole) const {
  bool fine = true;
  // The call stands to the left of && so that it runs even after an earlier failure; the other way
  // round, the first bad attribute would hide the rest.
  for (const char* name : required) fine = number(element, what, name, true, whole) && fine;
  for (const char* name : optional) fine = number(element, what, name, false, whole) && fine;
  return fine;
}

bool XmlChecks::number(const tinyxml2::XMLElement& element, const std::string& what, const char* name,
                       bool required, bool whole) const {
  const char* text = element.Attribute(name);
  if (!text) {
    if (required)
      problem(element, what, std::string("lacks the attribute ") + name + " (the game keeps its default)");
    return !required;
  }
  // "1.5" passes as a decimal but not as a whole number; "12px" fails as both.
  bool fine = whole ? wholeNumberOf(text).has_value() : decimalOf(text).has_value();
  if (!fine) {
    problem(
        element, what,
        std::string(name) + "=\"" + text + "\" is not " + (whole ? "a whole number" : "a decimal number"));
  }
  return fine;
}
