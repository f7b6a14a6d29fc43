/*
 * Writes what a publication leaves in the main database. WriteHistoryRecord and AppendHistoryRow
 * add the t_history row after an accepted send, RememberChoices stores the form's ticks in
 * SystemSet, and WriteDraft keeps an unsent listing in Draftbox. Each draft carries a class from
 * OutageClass, and DraftedText picks the user's message for that class. Every writer opens its
 * table with a filter matching no row and uses it only as a connection for statements. The writers
 * that need several statements run them inside one transaction.
 */
#include "publish/publish_records.h"

#include <cstdio>
#include <ctime>

#include "base/local_time.h"
#include "store/listing_tables.h"
#include "store/settings_tables.h"

namespace ygz {
namespace {

// A tick remembered for an empty caption stores nothing, as Counts() requires both.
std::string Caption(const TickedText& box) { return box.Counts() ? box.caption : std::string(); }

}  // namespace

std::string HistoryTimestamp(std::int64_t nowMs) {
  // If the local time cannot be worked out, a zeroed std::tm is formatted rather than failing.
  const std::tm t = LocalTime(nowMs).value_or(std::tm{});
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

bool WriteHistoryRecord(const std::string& mainDbPath, const Publication& publication, std::int64_t userId,
                        std::int64_t msgID, std::int64_t nowMs) {
  HistoryTable history;
  history.SetFilter("1=0");
  if (!history.Open(mainDbPath)) return false;
  return history.RunInTransaction([&] {
    // The history row goes first; && short-circuits, so a failed insert never deletes the restored
    // draft, and either failure fails the transaction.
    return AppendHistoryRow(history, publication, userId, msgID, nowMs) &&
           (publication.draftRowId == 0 ||
            history.ExeSQL("delete from [Draftbox] where rowid = ? and userid = ?", {publication.draftRowId, userId}));
  });
}

bool AppendHistoryRow(LocalStore& history, const Publication& publication, std::int64_t userId, std::int64_t msgID,
                      std::int64_t nowMs) {
  const auto count = history.QueryScalar("select count(*) from t_history where Userid = ?", {userId});
  // A count that is not an integer is taken as 0 rows.
  const std::int64_t rows = count && std::holds_alternative<std::int64_t>(*count) ? std::get<std::int64_t>(*count) : 0;
  // With a cap of 1000, 1000 existing rows delete the 1 lowest ID, and 1003 delete 4. Either way,
  // 999 rows are left before the insert.
  if (rows >= kHistoryCap &&
      !history.ExeSQL("delete from t_history where ID in (select ID from t_history where Userid = ? "
                      "order by ID limit ?)",
                      {userId, rows - kHistoryCap + 1}))
    return false;
  const PublicationDetails& d = publication.details;
  const bool cargo = publication.kind == ListingKind::Cargo;
  const ContactChoice& c = publication.contacts;
  // The detail columns of the listing's kind; the vehicle columns carHWDW
  // and carCYXX are those without the template's trailing blank.
  const std::string columns =
      cargo ? "goodsLC,goodsHPLX,goodsHSL,goodsDW,goodsCSL,goodsCC,goodsCX,goodsCYXX"
            : "carCC,carCLLX,carCSL,carHSL,carHWDW,carHWLX,carCYXX,goodsLC";
  SqlParams values = cargo ? SqlParams{d.mileage, d.goodsType, d.quantity, d.unit, d.vehicleCount,
                                       d.vehicleLength, d.vehicleType, d.remark}
                           : SqlParams{d.vehicleLength, d.vehicleType, d.vehicleCount, d.quantity, d.unit,
                                       d.goodsType, d.remark, std::string()};
  // 17 common values follow the 8 detail values, giving the 25 placeholders of the insert.
  const SqlParams common = {std::int64_t{MsgTypeOf(publication.kind)},
                            std::int64_t{publication.window},
                            publication.startName,
                            publication.destinationName,
                            publication.historyContent,
                            HistoryTimestamp(nowMs),
                            userId,
                            msgID,
                            Caption(c.company),
                            Caption(c.trueName),
                            Caption(c.mobile),
                            Caption(c.phone1),
                            Caption(c.phone2),
                            Caption(c.ownPhone),
                            std::int64_t{publication.resend.ticked ? 1 : 0},
                            std::int64_t{publication.resend.intervalMinutes},
                            std::int64_t{publication.resend.count}};
  values.insert(values.end(), common.begin(), common.end());
  return history.ExeSQL("insert into t_history (" + columns +
                            ",MsgType,releaseType,startCity,endCity,Content,AddTime,Userid,InfoId,Contact1,"
                            "Contact2,Phone1,Phone2,Phone3,Phone4,isAutoRelease,AutoReleaseTime,"
                            "AutoReleaseCount) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                        values);
}

bool RememberChoices(const std::string& mainDbPath, const ContactChoice& contacts, const AutoResend& resend) {
  SystemSetTable settings;
  settings.SetFilter("1=0");
  if (!settings.Open(mainDbPath)) return false;
  // The contact and phone ticks are stored as 1 only for boxes that count.
  const auto flag = [](const TickedText& box) -> std::int64_t { return box.Counts() ? 1 : 0; };
  // The statement has no WHERE clause, so it sets every SystemSet row. The typed phone is kept
  // even when its box is unticked.
  return settings.ExeSQL(
      "update SystemSet set Checkcontacter1=?,Checkcontacter2=?,Checkphone1=?,Checkphone2=?,Checkphone3=?,"
      "Checkphone4=?,CheckisAutoRelease=?,CheckAutoReleaseTime=?,CheckAutoReleaseCount=?,Editphone4=?",
      {flag(contacts.company), flag(contacts.trueName), flag(contacts.mobile), flag(contacts.phone1),
       flag(contacts.phone2), flag(contacts.ownPhone), std::int64_t{resend.ticked ? 1 : 0},
       std::int64_t{resend.ticked ? resend.intervalMinutes : 0}, std::int64_t{resend.ticked ? resend.count : 0},
       contacts.ownPhone.caption});
}

std::string OutageClass(std::int64_t nowMs, std::int64_t offlineSinceMs) {
  // Integer division truncates: 120999 ms apart is 120 s, which is class "2"; 121000 ms is 121 s,
  // which is class "1".
  const std::int64_t offlineFor = (nowMs - offlineSinceMs) / 1000;
  // A clock earlier than the offline moment gets class "3" before the seconds are looked at.
  if (nowMs < offlineSinceMs) return "3";
  return offlineFor > 120 ? "1" : "2";
}

std::string DraftedText(const std::string& outageClass) {
  // Only class "2" is sent by itself, so only that class gets the automatic-publishing message.
  if (outageClass == "2") return kDraftedText;
  // A listing typed during a long outage may be stale when the service
  // returns: the user sends it, from the draft box or from this window.
  return kDraftKeptText;
}

bool WriteDraft(const std::string& mainDbPath, const Publication& publication, std::int64_t userId,
                const std::string& outageClass, std::int64_t nowMs) {
  DraftboxTable drafts;
  drafts.SetFilter("1=0");
  if (!drafts.Open(mainDbPath)) return false;
  const std::tm t = LocalTime(nowMs).value_or(std::tm{});
  char stamp[80];
  // Unlike the history stamp, nothing is zero-padded: 9:05:07 is written as "9:5:7".
  std::snprintf(stamp, sizeof stamp, "%d-%d-%d %d:%d:%d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                t.tm_min, t.tm_sec);
  const ContactChoice& c = publication.contacts;
  return drafts.RunInTransaction([&] {
    // The draft the form was restored from becomes this one.
    if (publication.draftRowId != 0 &&
        !drafts.ExeSQL("delete from [Draftbox] where rowid = ? and userid = ?", {publication.draftRowId, userId}))
      return false;
    // The same listing kept again (a second press while still offline) stays one draft.
    const auto same = drafts.QueryScalar(
        "select count(*) from [Draftbox] where fabufangsi=? and fabuno=? and content=? and toplace=? and userid=?",
        {std::int64_t{MsgTypeOf(publication.kind)}, std::to_string(publication.window), publication.text,
         publication.destinationName, userId});
    if (same && std::holds_alternative<std::int64_t>(*same) && std::get<std::int64_t>(*same) > 0) return true;
    // The id column is always 1, divide holds the outage class and fabuno holds the window as
    // text. contactperson takes the user's own name and contactcompany takes the company.
    return drafts.ExeSQL(
        "insert into [Draftbox](id,fabufangsi,fromplace,toplace,content,fbdatatime,cargotype,isRetran,"
        "retraninterval,retrantime,contactperson,contactcompany,tel,tel1,tel2,tel3,divide,fabuno,userid) "
        "values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        {std::int64_t{1}, std::int64_t{MsgTypeOf(publication.kind)}, publication.startName,
         publication.destinationName, publication.text, std::string(stamp), publication.cargoType,
         std::int64_t{publication.resend.ticked ? 1 : 0}, std::int64_t{publication.resend.intervalMinutes},
         std::int64_t{publication.resend.count}, Caption(c.trueName), Caption(c.company), Caption(c.mobile),
         Caption(c.phone1), Caption(c.phone2), Caption(c.ownPhone), outageClass,
         std::to_string(publication.window), userId});
  });
}

}  // namespace ygz
