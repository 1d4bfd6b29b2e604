/*
 * Loads fish formations from two XML files into separate lists and answers lookups by position.
 * Once the normal file is found, loadFishGroup empties both lists and refills them through
 * readGroup, so record pointers given out earlier die with that reload. The tide flag steers
 * getSize and the one-argument getGroup, but has no part in loading.
 */
#include "fish/FishGroup.h"

#include "core/NeverDestroyed.h"
#include "fish/XmlAssetDocument.h"

namespace {

using tinyxml2::XMLElement;

std::unique_ptr<FishGroup>& instanceSlot() {
  static NeverDestroyed<std::unique_ptr<FishGroup>> instance;
  return instance.value;
}

std::unique_ptr<_Group> readGroup(const XMLElement& groupElement) {
  auto group = std::make_unique<_Group>();
  // The cap is tested before a slot is used, so a 51st child never writes past the array.
  for (const XMLElement* member = groupElement.FirstChildElement();
       member && group->memberCount < _Group::kMaxMembers; member = member->NextSiblingElement()) {
    _GroupFish& fish = group->members[static_cast<size_t>(group->memberCount)];
    fish.type = XmlAssetDocument::intAttribute(*member, "type", fish.type);
    fish.delay = XmlAssetDocument::floatAttribute(*member, "delay", fish.delay);
    fish.x = XmlAssetDocument::floatAttribute(*member, "x", fish.x);
    fish.y = XmlAssetDocument::floatAttribute(*member, "y", fish.y);
    ++group->memberCount;
  }
  return group;
}

}  // namespace

FishGroup* FishGroup::getInstance() {
  std::unique_ptr<FishGroup>& slot = instanceSlot();
  // The constructor is private, so std::make_unique could not build this object.
  if (!slot) slot.reset(new FishGroup());
  return slot.get();
}

void FishGroup::releaseObj() {
  // The tide flag and the two reported flags go with the instance and start again as false.
  instanceSlot().reset();
}

void FishGroup::loadFishGroup() {
  if (!XmlAssetDocument::optionalAssetExists(kNormalFile, "no formations swim", normalMissingReported_))
    return;
  // Runs before parsing, so a malformed normal file leaves both lists empty instead of holding the
  // old formations.
  removeAllData();
  loadFishGroupFromXml(kNormalFile, normal_);
  if (XmlAssetDocument::optionalAssetExists(kTideFile, "fish tides bring no fish", tideMissingReported_)) {
    loadFishGroupFromXml(kTideFile, tide_);
  }
}

void FishGroup::loadFishGroupFromXml(const std::string& fileName, GroupList& list) {
  XmlAssetDocument document(fileName);
  const XMLElement* root = document.root();
  if (!root) return;
  // Only the nesting counts: every child of the root is a formation, every grandchild a member.
  for (const XMLElement* group = root->FirstChildElement(); group; group = group->NextSiblingElement()) {
    // A formation with no members is stored with memberCount 0, so later ones keep their
    // positions.
    list.push_back(readGroup(*group));
  }
}

void FishGroup::removeAllData() {
  normal_.clear();
  tide_.clear();
}

const _Group* FishGroup::getGroup(int index, bool tide) const {
  const GroupList& list = tide ? tide_ : normal_;
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

int FishGroup::getSize() const {
  return static_cast<int>((isTideGroup_ ? tide_ : normal_).size());
}
