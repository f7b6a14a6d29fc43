#pragma once

#include <string>
#include <vector>

namespace ygz {

// One ToolsSet row as the customisation lists show it.
struct ToolIcon {
  int id = 0;
  std::string name;
};

// The two lists of the tool-bar customisation: the tools on the tool bar
// in their order (isMainmenu 1 and a non-zero sort, ascending sort) and
// every tool there is (ascending id).
struct ToolLists {
  bool loaded = false;
  std::vector<ToolIcon> shown;
  std::vector<ToolIcon> available;
};

ToolLists LoadToolLists(const std::string& mainDbPath);

// Swaps the sort of the shown tool at index with its neighbour to the
// right (+1) or left (-1), in one transaction. False, changing nothing,
// when either is not in the list or the table cannot be written.
bool MoveTool(const std::string& mainDbPath, const std::vector<ToolIcon>& shown, int index, int direction);

enum class ToolAdd { Added, AlreadyShown, Failed };

// Puts the tool last on the tool bar: one more than the largest sort of
// the tools on it. A name already among the shown tools is left alone.
ToolAdd AddTool(const std::string& mainDbPath, const std::vector<ToolIcon>& shown, const ToolIcon& tool);

// Takes the tool off the tool bar; its sort stays.
bool RemoveTool(const std::string& mainDbPath, int id);

}  // namespace ygz
