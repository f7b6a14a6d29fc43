#pragma once

#include <initializer_list>

#include <windows.h>

namespace ygz::ui {

// The width a control needs to show its whole text in its own font; a tick
// or radio box adds its box and the gap before the text.
int TextWidth(HWND control);

// Lays the visible controls of ids out left to right from the first one's
// place, each as wide as its text and gap pixels after the one before. One
// that would pass right starts a new row under the first; the rows below
// the last one are moved down to make room and the dialog grows with them.
// Returns the pixels added.
int FlowToText(HWND dialog, std::initializer_list<int> ids, int right, int gap = 6);

// Moves every child of dialog whose top is at or below y down by dy and
// makes the dialog dy taller.
void OpenRowsBelow(HWND dialog, int y, int dy);

}  // namespace ygz::ui
