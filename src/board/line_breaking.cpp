/*
 * Puts wrap points into listing text for the list control. LineLength turns the row font and list
 * width into a column budget N. BreakLines collapses space runs, then cuts the text into pieces of
 * at most N GBK columns joined by spaces. It uses EndBeforeDigitRun so a digit run is never split,
 * and moves an overflowing bracketed group behind " <br>". StripBreaks removes those markers
 * again.
 */
#include "board/line_breaking.h"

#include <algorithm>
#include <array>

#include "text/code_page.h"

namespace ygz {

namespace {

std::string CollapseSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out.push_back(c);
  }
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A phone number must stay whole: a piece that would end inside a run of
// digits ends before the run instead, and a run that starts the piece (one
// longer than a line) ends it only where the run ends; the list's renderer
// wraps what is too wide.
std::size_t EndBeforeDigitRun(const std::string& text, std::size_t start, std::size_t end) {
  // Only an end that falls between two digits moves: in "ab12345" from start 0, end 4 would split
  // "12|345", so the piece ends at 2 instead.
  if (end <= start || end >= text.size() || !IsDigit(text[end - 1]) || !IsDigit(text[end])) return end;
  std::size_t runStart = end - 1;
  while (runStart > start && IsDigit(text[runStart - 1])) --runStart;
  if (runStart > start) return runStart;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return end;
}

}  // namespace

int LineLength(std::string_view fontFace, int fontSize, int listWidth) {
  struct SizeRow {
    int size;
    int fixed;        // 黑体, 华文行楷, 微软雅黑
    int kai;          // 楷体_GB2312
    int other;        // any other face
  };
  static constexpr std::array<SizeRow, 5> kRows{{
      {16, 102, 98, 51}, {20, 82, 82, 41}, {24, 68, 68, 34}, {28, 58, 58, 29}, {32, 50, 50, 25}}};
  const auto row = std::find_if(kRows.begin(), kRows.end(), [&](const SizeRow& r) { return r.size == fontSize; });
  // A size outside the table gives 46 columns, whatever the face.
  if (row == kRows.end()) return 46;
  if (fontFace == "黑体" || fontFace == "华文行楷" || fontFace == "微软雅黑") return row->fixed;
  if (fontFace == "楷体_GB2312") return row->kai;
  if (fontFace != "宋体") return row->other;
  // Only "宋体" scales with the window: listWidth 1186 at size 20 gives (1186 - 146) / 13 = 80
  // columns.
  const int width = listWidth - 146;
  switch (fontSize) {
    case 16: return static_cast<int>(width / 10.63);
    case 20: return width / 13;
    case 24: return static_cast<int>(width / 16.0227);
    case 28: return static_cast<int>(width / 18.5737);
    default: return width / 21;
  }
}

std::string BreakLines(std::string_view input, int lineLength) {
  const std::size_t N = static_cast<std::size_t>(std::max(lineLength, 2));
  const std::string text = CollapseSpaces(input);
  const std::size_t end = text.size();
  std::string out;
  out.reserve(end + end / N * 2 + 8);

  std::size_t start = 0;
  std::size_t remaining = GbkWidth(text);  // the text's length counted as GBK bytes
  // remaining is the width not yet placed; once it fits in N, the rest goes out whole after the
  // loop.
  while (remaining > N) {
    std::size_t pos = start;
    std::size_t w = 0;
    std::size_t lastWide = start;
    std::size_t groupEnd = std::string::npos;
    while (w < N && pos < end) {
      const auto c = static_cast<unsigned char>(text[pos]);
      if (c >= 0x80) {
        // A wide character counts two columns, and lastWide remembers where it began. One that
        // pushes w to N + 1 is left for the next piece: with N 5, "abcd中" becomes "abcd 中".
        lastWide = pos;
        pos += std::min(Utf8SequenceLength(c), end - pos);
        w += 2;
      } else if (c == '<') {
        // Markup takes no columns; an unclosed tag runs to the end of the text.
        const std::size_t close = text.find('>', pos);
        pos = close == std::string::npos ? end : close + 1;
      } else if (c == '[') {
        const std::size_t close = text.find(']', pos);
        // A group that fits is walked character by character; one that would pass column N stops
        // the piece at its "[".
        if (close != std::string::npos && w + GbkWidth(std::string_view(text).substr(pos, close + 1 - pos)) > N) {
          groupEnd = close + 1;
          break;
        }
        ++w;
        ++pos;
      } else {
        ++w;
        ++pos;
      }
    }

    std::size_t pieceEnd;
    if (groupEnd != std::string::npos) {
      out.append(text, start, pos - start).append(" <br>").append(text, pos, groupEnd - pos);
      pieceEnd = groupEnd;
    } else if (pos >= end && w < N) {
      out.append(text, start, end - start);
      start = end;
      break;
    } else {
      pieceEnd = EndBeforeDigitRun(text, start, w > N ? lastWide : pos);
      out.append(text, start, pieceEnd - start);
    }
    out.push_back(' ');
    remaining -= GbkWidth(std::string_view(text).substr(start, pieceEnd - start));
    start = pieceEnd;
    if (start == end) {
      // A piece that ended the text leaves no trailing space.
      out.pop_back();
      break;
    }
  }
  out.append(text, start, end - start);
  return out;
}

std::string StripBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  // Only the marker goes; the space BreakLines put before it stays.
  for (std::size_t found; (found = text.find("<br>", pos)) != std::string_view::npos; pos = found + 4) {
    out.append(text.substr(pos, found - pos));
  }
  out.append(text.substr(pos));
  return out;
}

}  // namespace ygz
