#pragma once

#include <cstdint>
#include <string>

#include "publish/publication.h"
#include "store/local_store.h"

// What a publication leaves in the main database: the history row, the
// remembered choices of the form and the drafts of the draft box.
namespace ygz {

inline constexpr const char* kDraftedText = "网络不通，信息已保存到草稿箱，网络恢复后将自动发布。";
inline constexpr const char* kMaybePublishedText =
    "网络异常，没有收到服务器的回应，信息可能已经发布。信息已保存到草稿箱（标为“可能已发布”），"
    "请先在信息列表中查看，确认没有发布后再从草稿箱发送。";
// The outage class of a draft whose request was sent but not answered: it
// waits for the user and is never sent by itself.
inline constexpr const char* kMaybePublishedClass = "4";
inline constexpr const char* kDraftKeptText =
    "网络不通，信息已保存到草稿箱。网络恢复后请在草稿箱中发布，或重新打开本窗口发布。";

// Rows of t_history one user keeps before the oldest goes.
inline constexpr int kHistoryCap = 1000;

// Local time "%04d-%02d-%02d %02d:%02d:%02d" of milliseconds since 1970.
std::string HistoryTimestamp(std::int64_t nowMs);

inline constexpr const char* kUnrecordedText = "信息已发布，但未能写入发布历史（本地数据库无法写入）。";

// Appends the user's history row (InfoId msgID) and, in the same
// transaction, first drops that user's oldest rows beyond the cap and
// deletes the draft the publication was restored from.
bool WriteHistoryRecord(const std::string& mainDbPath, const Publication& publication, std::int64_t userId,
                        std::int64_t msgID, std::int64_t nowMs);

// WriteHistoryRecord's work on an open connection to the main database,
// inside a transaction the caller holds.
bool AppendHistoryRow(LocalStore& history, const Publication& publication, std::int64_t userId, std::int64_t msgID,
                      std::int64_t nowMs);

// The contact ticks, typed phone and re-publishing choice in SystemSet row 1.
bool RememberChoices(const std::string& mainDbPath, const ContactChoice& contacts, const AutoResend& resend);

// Outage class of a draft: "1" offline more than 120 s, "2" up to 120 s,
// "3" the clock earlier than the moment the client went offline. Only "2"
// is sent by itself; "1" and "3" wait for the user.
std::string OutageClass(std::int64_t nowMs, std::int64_t offlineSinceMs);
// What the user is told when a listing was kept as a draft of that class.
std::string DraftedText(const std::string& outageClass);

// The user's draft of the publication; the same listing (kind, text and
// destination) is kept once however often it is drafted, and a draft that
// was restored into the form is replaced by it.
bool WriteDraft(const std::string& mainDbPath, const Publication& publication, std::int64_t userId,
                const std::string& outageClass, std::int64_t nowMs);

}  // namespace ygz
