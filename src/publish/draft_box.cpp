/*
 * Reads, edits and sends the user's drafts kept in the Draftbox table of the main database, and
 * every statement also filters on the user id, so a row id alone never reaches another user's
 * draft. ReadDrafts feeds DraftToRestore and NextScheduledDraft. A draft chosen for sending has
 * its request built by DraftRequest, and after the exchange FinishDraftSend judges the reply and
 * then keeps the draft, re-marks it, or moves it into the history. PublicationOf rebuilds a
 * Publication from the draft's stored columns, both for the request and for the history row.
 */
#include "publish/draft_box.h"

#include "cities/city_directory.h"
#include "publish/publish_outcome.h"
#include "publish/publish_records.h"
#include "publish/publish_request.h"
#include "store/listing_tables.h"

namespace ygz {
namespace {

// The tick is set only when the stored caption is non-empty, so an empty contact column goes out
// unticked.
TickedText Box(const std::string& caption) { return {caption, !caption.empty()}; }

// The publication a draft was written from, as far as the draft keeps it.
Publication PublicationOf(const Draft& draft) {
  Publication publication;
  // Only fabufangsi 1 gives a vehicle listing; 2 and any other value give cargo.
  publication.kind = draft.fabufangsi == 1 ? ListingKind::Vehicle : ListingKind::Cargo;
  // "2" and "3" name windows 2 and 3; any other string, the empty one included, falls back to
  // window 1.
  publication.window = draft.fabuno == "2" ? 2 : draft.fabuno == "3" ? 3 : 1;
  publication.startName = draft.fromplace;
  publication.startChosen = !draft.fromplace.empty();
  publication.destinationName = draft.toplace;
  publication.destinationChosen = !draft.toplace.empty();
  publication.text = draft.content;
  publication.historyContent = draft.content;
  publication.contacts.trueName = Box(draft.contactperson);
  publication.contacts.company = Box(draft.contactcompany);
  publication.contacts.mobile = Box(draft.tel);
  publication.contacts.phone1 = Box(draft.tel1);
  publication.contacts.phone2 = Box(draft.tel2);
  publication.contacts.ownPhone = Box(draft.tel3);
  // Resending is on only when isRetran is 1; the stored interval and count are narrowed to int.
  publication.resend = {draft.isRetran == 1, static_cast<int>(draft.retraninterval),
                        static_cast<int>(draft.retrantime)};
  publication.cargoType = draft.cargotype;
  // Window 2 has no route and writes no blank after a caption.
  publication.routed = draft.fabuno != "2";
  publication.blankAfterCaption = draft.fabuno != "2";
  return publication;
}

}  // namespace

// Rows are filtered by userid and walked in ascending rowid inside one read transaction. A
// database that cannot be opened gives an empty list, the same as a user with no drafts.
std::vector<Draft> ReadDrafts(const std::string& mainDbPath, std::int64_t userId) {
  std::vector<Draft> drafts;
  DraftboxTable row;
  row.SetFilter("userid = ?", {userId});
  row.SetSort("rowid");
  if (!row.Open(mainDbPath)) return drafts;
  row.RunInReadTransaction([&] {
    for (; !row.IsEOF(); row.MoveNext()) {
      // Each row is copied together with its rowid, since that is the only handle the later update
      // and delete statements have.
      drafts.push_back(Draft{static_cast<const DraftRow&>(row), row.CurrentRowId()});
    }
    return true;
  });
  return drafts;
}

bool DeleteDraftRow(const std::string& mainDbPath, std::int64_t userId, std::int64_t rowId) {
  DraftboxTable drafts;
  // The filter "0" opens the table with no rows selected; the object is only used to run the
  // statement below.
  drafts.SetFilter("0");
  if (!drafts.Open(mainDbPath)) return false;
  // With userid in the where clause, a rowid that belongs to another user's draft matches no row.
  return drafts.ExeSQL("delete from [Draftbox] where rowid = ? and userid = ?", {rowId, userId});
}

bool ChangeDraftContent(const std::string& mainDbPath, std::int64_t userId, std::int64_t rowId,
                        const std::string& content) {
  DraftboxTable drafts;
  drafts.SetFilter("0");
  if (!drafts.Open(mainDbPath)) return false;
  return drafts.ExeSQL("update [Draftbox] set content = ? where rowid = ? and userid = ?", {content, rowId, userId});
}

bool AdoptOrphanDrafts(const std::string& mainDbPath, std::int64_t userId) {
  DraftboxTable drafts;
  drafts.SetFilter("0");
  if (!drafts.Open(mainDbPath)) return false;
  // Every row whose userid is 0 or NULL moves to this user at once.
  return drafts.ExeSQL("update [Draftbox] set userid = ? where userid = 0 or userid is null", {userId});
}

std::optional<Draft> DraftToRestore(const std::string& mainDbPath, std::int64_t userId, int window,
                                    const std::string& kindCaption) {
  std::optional<Draft> restored;
  for (Draft& draft : ReadDrafts(mainDbPath, userId)) {
    // Only drafts waiting for the user (classes "1" and "3") and written from this window count;
    // class "2" and any other mark are skipped.
    if ((draft.divide != "1" && draft.divide != "3") || draft.fabuno != std::to_string(window)) continue;
    // For example, in window 3 with caption "货源", only drafts whose cargotype is "货源" match. Other
    // windows take any draft with fabufangsi 1 or 2. Since the drafts arrive in rowid order, the
    // last match is the newest.
    const bool matches =
        window == 3 ? draft.cargotype == kindCaption : draft.fabufangsi == 1 || draft.fabufangsi == 2;
    if (matches) restored = std::move(draft);  // the last one wins
  }
  return restored;
}

std::optional<Draft> NextScheduledDraft(const std::string& mainDbPath, std::int64_t userId) {
  for (Draft& draft : ReadDrafts(mainDbPath, userId)) {
    // The first class-"2" draft in rowid order, which is the oldest one.
    if (draft.divide == "2") return std::move(draft);
  }
  return std::nullopt;
}

Json::Value DraftRequest(const std::string& mainDbPath, const UserSessionData& session, const Draft& draft) {
  // A destination without codes is sent with an empty code string rather than failing.
  const Publication publication = PublicationOf(draft);
  Json::Value request =
      PublishRequest(publication, session, DestinationCodesFor(mainDbPath, publication).value_or(""));
  // Window 2 keeps the home city's code (older drafts kept none: the
  // home city then, as a direct publication sends); the others the start's name.
  if (draft.fabuno == "2")
    request["startCity"] = draft.fromplace.empty() ? session.cityID : draft.fromplace;
  else
    request["startCity"] = CityCodeForName(mainDbPath, draft.fromplace).value_or(session.cityID);
  return request;
}

DraftSent FinishDraftSend(const std::string& mainDbPath, std::int64_t userId, const Draft& draft, int sendResult,
                          const Json::Value& reply, std::int64_t nowMs, bool mayHaveArrived) {
  // The order of the checks decides the draft's fate, and each early return leaves the row as it
  // was.
  const PublishOutcome outcome = JudgePublishReply(sendResult, reply);
  // The request never left, so the row is left untouched and its class "2" lets the scheduler pick
  // it again.
  if (outcome.verdict == PublishVerdict::TransportFailed && !mayHaveArrived) return DraftSent::Kept;
  HistoryTable history;
  history.SetFilter("0");
  // If history cannot be opened the result is Kept, even for an accepted reply; the draft may then
  // go out a second time.
  if (!history.Open(mainDbPath)) return DraftSent::Kept;
  if (outcome.verdict == PublishVerdict::TransportFailed) {
    // Sending it again could make a second listing: the user decides.
    const bool marked = history.ExeSQL("update [Draftbox] set divide = ? where rowid = ? and userid = ?",
                                       {std::string(kMaybePublishedClass), draft.rowId, userId});
    // If the mark cannot be written the draft keeps its class and may be sent again by itself.
    return marked ? DraftSent::MaybePublished : DraftSent::Kept;
  }
  if (outcome.verdict != PublishVerdict::Accepted) {
    // Sent again it would be refused again: the user decides in the draft box.
    const bool kept = history.ExeSQL("update [Draftbox] set divide = '1' where rowid = ? and userid = ?",
                                     {draft.rowId, userId});
    // Class "1" takes the draft out of NextScheduledDraft's reach; DraftToRestore still finds it.
    return kept ? DraftSent::Refused : DraftSent::Kept;
  }
  // The history row and the deletion run in one transaction; && skips the deletion when appending
  // the row fails.
  const bool recorded = history.RunInTransaction([&] {
    return AppendHistoryRow(history, PublicationOf(draft), userId, outcome.msgID, nowMs) &&
           history.ExeSQL("delete from [Draftbox] where rowid = ? and userid = ?", {draft.rowId, userId});
  });
  // Not recorded (the file could not be written): the draft stays and goes
  // again, which the service shows as a second listing rather than none.
  return recorded ? DraftSent::Published : DraftSent::Kept;
}

}  // namespace ygz
