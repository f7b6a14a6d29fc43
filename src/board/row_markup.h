#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/display_settings.h"
#include "board/listing_record.h"

namespace ygz {

// Text shown in place of the contact and phone while the mask is on.
inline constexpr const char* kMaskHint = "双击查看电话号码";
inline constexpr const char* kMaskHintColour = "FF0000";
inline constexpr const char* kRepostMarkColour = "808080";

// Icon indexes into the eight-icon image list of the lists.
enum RowIcon : int {
  kIconVehicle = 0,
  kIconCargo = 1,
  kIconDealt = 2,
  kIconOpen = 3,
  kIconLevelBasic = 4,
  kIconLevelHigher = 5,
  kIconSpare = 6,
  kIconNone = 7,
};

// What the board knows besides the display settings when it marks up a row.
struct RowContext {
  bool mask = false;              // check box 1022
  bool hideDealt = false;         // check box 1023
  std::string feedMsgType = "0";  // feed filter: "0" all, "1" vehicles, "2" cargo
  int listWidth = 0;              // width of the feed list window in pixels
  std::int64_t nowMs = 0;         // the current time (from the board's Clock)
};

// One row ready for HTMLListCtrl / HTMLScrollListCtrl::InsertItem (type 1,
// height measured) followed by SetItemData(index, data).
struct MarkedRow {
  std::string text;
  int image1 = kIconVehicle;
  int image2 = kIconOpen;
  int image3 = kIconLevelBasic;
  int image4 = kIconNone;
  std::int32_t data = 0;
};

// Turns a listing into a row of the feed list or of a search list, or drops
// it (nullopt): hide-dealt drops state 2; the feed also drops listings of the
// other type when FeedMsgType is not "0".
class RowMarkup {
 public:
  static std::optional<MarkedRow> Feed(const ListingRecord& listing, const DisplaySettings& settings,
                                       const RowContext& context);
  // keywords: the search slot's normalised keywords, already split.
  static std::optional<MarkedRow> Search(const ListingRecord& listing, const DisplaySettings& settings,
                                         const std::vector<std::string>& keywords, const RowContext& context);

  // The row before line breaking (the drop rules do not apply here).
  static std::string FeedText(const ListingRecord& listing, const DisplaySettings& settings,
                              const RowContext& context);
  static std::string SearchText(const ListingRecord& listing, const DisplaySettings& settings,
                                const std::vector<std::string>& keywords, const RowContext& context);
};

}  // namespace ygz
