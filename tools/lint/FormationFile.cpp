/*
 * Fills groups_ with the game's own formation reader, then parses the same file again as XML to
 * check its elements and note their lines. checkFormation runs once for each child of the root and
 * adds one entry to lines_, so an index there is the element's position in the file. The later
 * questions join the two lists: hasDelayedMember looks at the records, memberProblem at the lines.
 */
#include "tools/lint/FormationFile.h"

#include "engine/assets/FileUtils.h"
#include "engine/platform/Context.h"
#include "fish/XmlAssetDocument.h"

namespace {

using tinyxml2::XMLElement;

std::string describe(int index, const XMLElement& element) {
  return "formation index " + std::to_string(index) + " <" + element.Name() + ">";
}

}  // namespace

FormationFile::FormationFile(const std::string& fileName, LintReport& report)
    : xml_(fileName, report), report_(report) {
  if (!kelp::Context::current().files().isFileExist(fileName)) return;
  try {
    FishGroup::getInstance()->loadFishGroupFromXml(fileName, groups_);
    XmlAssetDocument document(fileName);
    const XMLElement* root = document.root();
    if (!root) {
      xml_.fileProblem("has no root element: it holds no formations");
      return;
    }
    int index = 0;
    for (const XMLElement* element = root->FirstChildElement(); element;
         element = element->NextSiblingElement(), ++index) {
      checkFormation(*element, index);
    }
  } catch (const kelp::AssetError& e) {
    xml_.fileProblem(e.what());
  }
}

void FormationFile::checkFormation(const XMLElement& element, int index) {
  const std::string what = describe(index, element);
  // Added before any check, so a formation without members still takes its place and later indices
  // do not shift.
  Lines& lines = lines_.emplace_back();
  lines.formation = element.GetLineNum();
  if (!element.FirstChildElement()) xml_.problem(element, what, "has no members: it never finishes swimming");
  int n = 0;
  for (const XMLElement* member = element.FirstChildElement(); member;
       member = member->NextSiblingElement(), ++n) {
    const std::string where = what + " <" + member->Name() + ">";
    // n counts from 0, so the first member over the limit has n equal to kMaxMembers. The break
    // gives one report however many follow, and no line is kept for them.
    if (n >= _Group::kMaxMembers) {
      xml_.problem(*member, where, "is past the 50th member: the game reads only the first 50");
      break;
    }
    lines.members.push_back(member->GetLineNum());
    xml_.numbers(*member, where, {"type"}, {}, true);
    xml_.numbers(*member, where, {"delay", "x", "y"});
  }
}

bool FormationFile::hasDelayedMember(int index) const {
  const _Group& group = formation(index);
  for (int m = 0; m < group.memberCount; ++m) {
    if (group.members[static_cast<size_t>(m)].delay > 0) return true;
  }
  return false;
}

void FormationFile::memberProblem(int index, int member, const std::string& message) const {
  const Lines& at = lines(index);
  // A member without a recorded line is reported at its formation's line; -1 lands there too,
  // since it casts to a huge size_t.
  int line = static_cast<size_t>(member) < at.members.size() ? at.members[static_cast<size_t>(member)]
                                                             : at.formation;
  report_.add(fileName(), line,
              "formation index " + std::to_string(index) + ", member " + std::to_string(member), message);
}
