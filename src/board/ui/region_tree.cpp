/*
 * Builds a two-level tree view of regions from the CityList table: top-level shown regions go at
 * the root with their shown direct children beneath them. Each item carries its region id as item
 * data, and each level is then sorted by the table's Index column through a callback that looks
 * those ids up in a map.
 */
#include "board/ui/region_tree.h"

#include <map>
#include <vector>

#include <commctrl.h>

#include "controls/ui/win_text.h"
#include "store/city_tables.h"

namespace ygz::ui {

namespace {

struct Region {
  std::int64_t id;
  std::int64_t pid;
  std::string name;
  bool shown;
};

// Tree-view sort callback. a and b are the items' lParam values, which Insert sets to region ids,
// and orderMap points to the id-to-Index map; an id missing from the map sorts as Index 0.
int CALLBACK CompareByOrder(LPARAM a, LPARAM b, LPARAM orderMap) {
  const auto& order = *reinterpret_cast<const std::map<std::int64_t, std::int64_t>*>(orderMap);
  const auto find = [&](LPARAM code) {
    const auto it = order.find(static_cast<std::int64_t>(code));
    return it == order.end() ? std::int64_t{0} : it->second;
  };
  const std::int64_t x = find(a);
  const std::int64_t y = find(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

// Appends the item after its siblings. The tree view copies the text during the call, so the
// temporary wide string may go once it returns.
HTREEITEM Insert(HWND tree, HTREEITEM parent, const Region& region) {
  const std::wstring text = Widen(region.name);
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM;
  insert.item.pszText = const_cast<wchar_t*>(text.c_str());
  insert.item.lParam = static_cast<LPARAM>(region.id);
  return TreeView_InsertItem(tree, &insert);
}

}  // namespace

void BuildRegionTree(HWND tree, const std::string& mainDbPath) {
  CityListTable cities;
  // A table that cannot be opened leaves the tree as it was.
  if (!cities.Open(mainDbPath)) return;
  std::map<std::int64_t, std::int64_t> order;
  std::multimap<std::int64_t, Region> children;
  std::vector<std::pair<HTREEITEM, std::int64_t>> tops;
  for (; !cities.IsEOF(); cities.MoveNext()) {
    // Index is recorded for every row, named or not, before the empty-name skip.
    order[cities.Id] = cities.Index;
    if (cities.Name.empty()) continue;
    Region region{cities.Id, cities.Pid, cities.Name, cities.IsDisplaying == 1};
    // Keyed by parent code. Equal keys keep insertion order, so one parent's children enter in
    // table order and the sort then reorders them.
    children.emplace(region.pid, region);
    if (region.pid == 0 && region.shown) tops.emplace_back(Insert(tree, TVI_ROOT, region), region.id);
  }
  // Only two levels are built: a child's own children are never inserted.
  for (const auto& [item, code] : tops) {
    const auto [first, last] = children.equal_range(code);
    for (auto it = first; it != last; ++it) {
      if (it->second.shown) Insert(tree, item, it->second);
    }
    TVSORTCB sort{item, &CompareByOrder, reinterpret_cast<LPARAM>(&order)};
    // FALSE sorts only the direct children of this item, so the root needs its own sort below.
    TreeView_SortChildrenCB(tree, &sort, FALSE);
  }
  TVSORTCB sort{TVI_ROOT, &CompareByOrder, reinterpret_cast<LPARAM>(&order)};
  TreeView_SortChildrenCB(tree, &sort, FALSE);
}

}  // namespace ygz::ui
