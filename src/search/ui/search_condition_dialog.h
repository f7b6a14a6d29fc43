#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cities/place_choice.h"
#include "controls/ui/dialog_base.h"
#include "words/ui/word_keyboard.h"
#include "search/search_history.h"
#include "search/route_search.h"
#include "search/ui/keyword_combo.h"

namespace ygz::ui {

// "设置搜索条件": a route search (start cities, up to 40 destinations,
// keywords). Mode kSearch hands the search to the main window (and saves it
// to the common searches when asked); kAdd and kModify collect a saved
// condition for SavedSearchDialog. Only "搜索", "添加" and "修改" act; Esc
// and "X" leave without saving. Start cities keep the region codes the
// chooser gave them; destinations come from the destination chooser, with
// county names trimmed as the service's keywords want them (浦东新区 → 浦东新).
// The keyword box lists what the main window's does; "更多预置" opens the
// saved conditions in mode kSearch and leaves the dialog in the others.
class SearchConditionDialog final : public DialogBase {
 public:
  enum class Mode { kSearch, kAdd, kModify };
  // Results: kDone after a search or when left, kCollected when "添加" or
  // "修改" collected the condition.
  static constexpr INT_PTR kDone = 1;
  static constexpr INT_PTR kCollected = 2;

  using SearchHandler = std::function<bool(const RouteSearch& route)>;

  // onSearch: the main window's route search (mode kSearch).
  SearchConditionDialog(std::string mainDbPath, Mode mode, SearchHandler onSearch = {});
  ~SearchConditionDialog() override;

  // Mode kModify: the condition shown when the dialog opens.
  void Preset(const SearchHistoryRow& row);
  // The collected condition (after kCollected, or of a search).
  const SearchCondition& Collected() const { return collected_; }

  // Mode kSearch: whether the service can be reached; offline, "搜索" shows
  // the message and keeps everything as typed.
  void SetOnlineCheck(std::function<bool()> online) { online_ = std::move(online); }

  // Modes kSearch and kAdd: the board's city, where a route starts unless
  // chosen otherwise.
  void SetHomeStart(const std::string& name, const std::string& code);
  // What the choosers gave (tests set them directly).
  void SetStartCities(const std::vector<PlaceChoice>& cities);
  void SetDestinations(const std::vector<PlaceChoice>& places);
  const std::vector<PlaceChoice>& Destinations() const { return destinations_; }

  // The buttons' actions.
  void Search();
  void Collect();

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnInit();
  void ShowDestinations();
  void ChooseStart();
  void ChooseDestinations();
  void FillKeywordList();
  void OnKeywordSelected();
  void ShowWordKeyboard();
  bool TooManyDestinations();
  SearchCondition Current() const;

  std::string mainDbPath_;
  Mode mode_;
  SearchHandler onSearch_;
  std::function<bool()> online_;
  KeywordComboList combo_;
  std::string presetKeyword_;
  std::vector<PlaceChoice> destinations_;
  // The start-city entries of 1192, in list order: names and codes.
  std::vector<SearchCondition> starts_;
  SearchCondition preset_;
  SearchCondition homeStart_;
  SearchCondition collected_;
  std::unique_ptr<WordKeyboard> keyboard_;
};

}  // namespace ygz::ui
