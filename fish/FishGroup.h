#pragma once
// The library of fish formations, read from "FishGroup.xml" (normal set) and "FishGroupTide.xml"
// (tide set). A formation's index is its 0-based position in its file.
//
// Reading rules:
// - without "FishGroup.xml" a reload changes nothing, not even the tide list;
// - without "FishGroupTide.xml" the tide list stays empty;
// - either file missing is said once on stderr, since the game then plays without those arrivals;
// - a file that exists but cannot be read, or is not well-formed XML, throws kelp::AssetError naming it;
// - a member without one of its attributes keeps that field's initial value (type 0, no delay, no
//   offset); a member's type that holds no number reads as 0;
// - members past the fiftieth of one formation are ignored;
// - a lookup with an index out of range answers null, and callers skip that launch.

#include <array>
#include <memory>
#include <string>
#include <vector>

/// One member of a formation.
struct _GroupFish {
  /// Row id of the fish list.
  int type = 0;
  /// Above 0: seconds after the formation starts that this member enters.
  float delay = 0;
  /// Offset added to every point of the formation's path.
  float x = 0;
  float y = 0;
};

/// One formation: its members in file order; only the first memberCount entries are in use.
struct _Group {
  static constexpr int kMaxMembers = 50;

  int memberCount = 0;
  std::array<_GroupFish, kMaxMembers> members{};
};

using GroupList = std::vector<std::unique_ptr<_Group>>;

/// Process-wide formation library; lookups hand out the library's own records, valid until the next load.
class FishGroup {
 public:
  static constexpr const char* kNormalFile = "FishGroup.xml";
  static constexpr const char* kTideFile = "FishGroupTide.xml";

  /// The single instance, made empty on first use.
  static FishGroup* getInstance();
  /// Destroys the instance; the next getInstance() makes a new, empty one.
  static void releaseObj();

  virtual ~FishGroup() = default;

  /// Selects the list that the one-argument lookups answer from.
  virtual bool getIsTideGroup() const { return isTideGroup_; }
  virtual void setIsTideGroup(bool isTideGroup) { isTideGroup_ = isTideGroup; }

  /// Reads both files again; does nothing at all when "FishGroup.xml" is absent.
  void loadFishGroup();
  /// Appends the formations of `fileName` to `list`; the file must exist.
  void loadFishGroupFromXml(const std::string& fileName, GroupList& list);
  void removeAllData();

  const _Group* getGroup(int index, bool tide) const;
  const _Group* getGroup(int index) const { return getGroup(index, isTideGroup_); }
  /// Formations in the list that the flag selects.
  int getSize() const;

 private:
  FishGroup() = default;

  GroupList normal_;
  GroupList tide_;
  bool isTideGroup_ = false;
  bool normalMissingReported_ = false;
  bool tideMissingReported_ = false;
};
