/*
 * Builds the markup and icons of one list row from a listing. Feed and Search first apply the drop
 * rules; FeedText or SearchText then marks up the bounded content and highlights keywords.
 * AssembleRow adds the contact and phone or the mask hint, plus the time tag, and Finish sets the
 * icons and breaks the lines for the list width.
 */
#include "board/row_markup.h"

#include <cstdlib>

#include "board/line_breaking.h"
#include "board/listing_text_markup.h"
#include "board/markup_highlight.h"
#include "board/time_tag.h"

namespace ygz {

namespace {

MarkedRow Icons(const ListingRecord& listing) {
  MarkedRow row;
  // Any msgType other than 2 shows the vehicle icon, and any state other than 2 shows the open
  // one.
  row.image1 = listing.msgType == 2 ? kIconCargo : kIconVehicle;
  row.image2 = listing.state == 2 ? kIconDealt : kIconOpen;
  row.image3 = listing.userLevel == 0 ? kIconLevelBasic : kIconLevelHigher;
  row.image4 = kIconNone;
  row.data = ListingIdToInt32(listing.ID);
  return row;
}

// content, contact and phone (or the mask hint) and the time tag, in the
// row colour.
std::string AssembleRow(const std::string& content, const ListingRecord& listing, const DisplaySettings& settings,
                        const std::vector<std::string>& keywords, const std::string& keywordColour,
                        const RowContext& context) {
  // A contact or phone number has no lines of its own.
  const std::string contact = ListingTextMarkup(BoundedForRow(listing.contact, kMaxRowContactWidth), 0);
  const std::string phone = ListingTextMarkup(BoundedForRow(listing.phone, kMaxRowContactWidth), 0);
  std::string timeTag = TimeTag(listing.addTime, context.nowMs);
  // A row that stands for several re-posts of one load says how many.
  if (listing.copies > 1) timeTag += " " + ColourTag(kRepostMarkColour, "重发×" + std::to_string(listing.copies));
  std::string row;
  // With the mask on, contact and phone are left out of the row entirely and the one hint stands
  // in for both.
  if (context.mask) {
    row = content + " " + ColourTag(kMaskHintColour, kMaskHint) + " " + timeTag;
  } else {
    row = content +
          ContactColour(contact, keywords, keywordColour, settings.telColor, settings.fontFace,
                        settings.fontSize) +
          ContactColour(phone, keywords, keywordColour, settings.telColor, settings.fontFace,
                        settings.fontSize) +
          timeTag;
  }
  // The whole row, with its keyword and contact colours, sits inside one tag of the text colour.
  return ColourTag(settings.textColor, row);
}

std::optional<MarkedRow> Finish(std::string text, const ListingRecord& listing, const DisplaySettings& settings,
                                const RowContext& context) {
  // Never returns nullopt; whether a row is dropped is decided by the callers before any markup is
  // built.
  MarkedRow row = Icons(listing);
  row.text = BreakLines(text, LineLength(settings.fontFace, settings.fontSize, context.listWidth));
  return row;
}

}  // namespace

std::string RowMarkup::FeedText(const ListingRecord& listing, const DisplaySettings& settings,
                                const RowContext& context) {
  const auto keywords = KeywordList(settings.keyWords);
  const std::string written =
      ListingTextMarkup(BoundedForRow(listing.content, kMaxRowContentWidth), kMaxContentBreaks);
  std::string content = written;
  // Keywords are highlighted only outside tags, so a later keyword never
  // matches inside markup made for an earlier one (say "6" in size=16).
  for (const auto& keyword : keywords) {
    // The test runs on the unhighlighted text, so a keyword found only inside markup added for
    // another keyword gets no tags.
    if (FindWord(written, keyword) == std::string::npos) continue;
    content = FontWrap(HighlightOutsideTags(std::move(content), keyword, settings.searchWordColor),
                       settings.fontFace, settings.fontSize);
  }
  // The feed also highlights the search word, in the same colour as its keywords.
  content = FontWrap(HighlightOutsideTags(std::move(content), settings.searchWord, settings.searchWordColor),
                     settings.fontFace, settings.fontSize);
  return AssembleRow(content, listing, settings, keywords, settings.searchWordColor, context);
}

std::string RowMarkup::SearchText(const ListingRecord& listing, const DisplaySettings& settings,
                                  const std::vector<std::string>& keywords, const RowContext& context) {
  const std::string written =
      ListingTextMarkup(BoundedForRow(listing.content, kMaxRowContentWidth), kMaxContentBreaks);
  std::string content = written;
  for (const auto& keyword : keywords) {
    if (FindWord(written, keyword) == std::string::npos) continue;
    // Search lists use keyWordColor here, where the feed uses searchWordColor.
    content = FontWrap(HighlightOutsideTags(std::move(content), keyword, settings.keyWordColor), settings.fontFace,
                       settings.fontSize);
  }
  return AssembleRow(content, listing, settings, keywords, settings.keyWordColor, context);
}

std::optional<MarkedRow> RowMarkup::Feed(const ListingRecord& listing, const DisplaySettings& settings,
                                         const RowContext& context) {
  if (context.hideDealt && listing.state == 2) return std::nullopt;
  // atoi turns any text that is not a number into 0, which shows every type; with "2", a listing
  // of msgType 1 returns nullopt.
  const int wanted = std::atoi(context.feedMsgType.c_str());
  if (wanted != 0 && wanted != listing.msgType) return std::nullopt;
  return Finish(FeedText(listing, settings, context), listing, settings, context);
}

std::optional<MarkedRow> RowMarkup::Search(const ListingRecord& listing, const DisplaySettings& settings,
                                           const std::vector<std::string>& keywords, const RowContext& context) {
  if (context.hideDealt && listing.state == 2) return std::nullopt;
  return Finish(SearchText(listing, settings, keywords, context), listing, settings, context);
}

}  // namespace ygz
