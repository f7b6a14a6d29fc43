/*
 * Binds the members of the search, favourite, draft, publishing history and live-feed tables to
 * their columns. DraftboxTable and HistoryTable bind the members they inherit from DraftRow and
 * HistoryRow, so a LocalStore load fills those row structs.
 */
#include "store/listing_tables.h"

namespace ygz {

SearchHistoryTable::SearchHistoryTable() {
  BindField(0, "Id", &Id);
  BindField(1, "startCity", &startCity);
  BindField(2, "endCity", &endCity);
  BindField(3, "KeyWords", &KeyWords);
  BindField(4, "Sort", &Sort);
  BindField(5, "addtime", &addtime);
  // startCode and Alert come last because CheckSchema appends them to older files, filling
  // existing rows with '' and 0.
  BindField(6, "startCode", &startCode);
  BindField(7, "Alert", &Alert);
}

FavoritesTable::FavoritesTable() {
  // ID is bound as text and addtime as a double, so rows are written and read with those types.
  BindField(0, "ID", &ID);
  BindField(1, "msgType", &msgType);
  BindField(2, "startCity", &startCity);
  BindField(3, "endCity", &endCity);
  BindField(4, "msgcontent", &msgcontent);
  BindField(5, "addtime", &addtime);
  BindField(6, "userid", &userid);
  BindField(7, "contact", &contact);
  BindField(8, "mobile", &mobile);
  BindField(9, "company", &company);
  BindField(10, "Phone", &Phone);
}

DraftboxTable::DraftboxTable() {
  BindField(0, "id", &id);
  BindField(1, "fabufangsi", &fabufangsi);
  BindField(2, "fromplace", &fromplace);
  BindField(3, "toplace", &toplace);
  BindField(4, "content", &content);
  BindField(5, "fbdatatime", &fbdatatime);
  BindField(6, "cargotype", &cargotype);
  BindField(7, "isRetran", &isRetran);
  BindField(8, "retraninterval", &retraninterval);
  BindField(9, "retrantime", &retrantime);
  BindField(10, "contactperson", &contactperson);
  BindField(11, "contactcompany", &contactcompany);
  BindField(12, "tel", &tel);
  BindField(13, "tel1", &tel1);
  BindField(14, "tel2", &tel2);
  BindField(15, "tel3", &tel3);
  BindField(16, "divide", &divide);
  BindField(17, "fabuno", &fabuno);
  // An older Draftbox gets userid from CheckSchema as an Integer column set to 0 in every existing
  // row.
  BindField(18, "userid", &userid);
}

HistoryTable::HistoryTable() {
  BindField(0, "ID", &ID);
  BindField(1, "MsgType", &MsgType);
  BindField(2, "releaseType", &releaseType);
  BindField(3, "startCity", &startCity);
  BindField(4, "endCity", &endCity);
  BindField(5, "goodsLC", &goodsLC);
  BindField(6, "goodsHPLX", &goodsHPLX);
  BindField(7, "goodsHSL", &goodsHSL);
  BindField(8, "goodsDW", &goodsDW);
  BindField(9, "goodsCSL", &goodsCSL);
  BindField(10, "goodsCC", &goodsCC);
  BindField(11, "goodsCX", &goodsCX);
  BindField(12, "goodsCYXX", &goodsCYXX);
  BindField(13, "carCC", &carCC);
  BindField(14, "carCLLX", &carCLLX);
  BindField(15, "carCSL", &carCSL);
  BindField(16, "carHSL", &carHSL);
  // The template's "carHWDW " does not match carHWDW, so CheckSchema appends both names: t_history
  // then has 36 columns against 34 fields, and Update inserts by name.
  BindField(17, "carHWDW", &carHWDW);
  BindField(18, "carHWLX", &carHWLX);
  BindField(19, "carCYXX", &carCYXX);
  BindField(20, "Content", &Content);
  BindField(21, "AddTime", &AddTime);
  BindField(22, "Userid", &Userid);
  BindField(23, "InfoId", &InfoId);
  BindField(24, "Contact1", &Contact1);
  BindField(25, "Contact2", &Contact2);
  BindField(26, "Phone1", &Phone1);
  BindField(27, "Phone2", &Phone2);
  BindField(28, "Phone3", &Phone3);
  BindField(29, "Phone4", &Phone4);
  BindField(30, "isAutoRelease", &isAutoRelease);
  BindField(31, "AutoReleaseTime", &AutoReleaseTime);
  BindField(32, "AutoReleaseCount", &AutoReleaseCount);
  BindField(33, "DealState", &DealState);
}

AllInfoTable::AllInfoTable() {
  BindField(0, "ID", &ID);
  BindField(1, "userID", &userID);
  BindField(2, "msgType", &msgType);
  BindField(3, "startCity", &startCity);
  BindField(4, "endCity", &endCity);
  BindField(5, "contact", &contact);
  BindField(6, "phone", &phone);
  BindField(7, "content", &content);
  BindField(8, "state", &state);
  BindField(9, "userLevel", &userLevel);
  // addTime is bound as a double, holding the milliseconds count.
  BindField(10, "addTime", &addTime);
}

}  // namespace ygz
