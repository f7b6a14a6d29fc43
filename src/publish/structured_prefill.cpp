/*
 * Rebuilds a structured form from a history row, choosing each field and ticking each contact box
 * just when the row's column for it is non-empty. The row's kind decides which set of columns
 * fills the details.
 */
#include "publish/structured_prefill.h"

namespace ygz {
namespace {

FormField Field(const std::string& text) { return {text, !text.empty()}; }
TickedText Box(const std::string& caption) { return {caption, !caption.empty()}; }

}  // namespace

StructuredForm StructuredFormFromPick(const HistoryPick& pick) {
  StructuredForm form;
  // MsgType 1 is a vehicle listing; any other value, 0 included, reads as cargo.
  form.kind = pick.MsgType == 1 ? ListingKind::Vehicle : ListingKind::Cargo;
  form.start = Field(pick.startCity);
  form.destination = Field(pick.endCity);
  // The history keeps the details in the columns of the listing's kind.
  if (form.kind == ListingKind::Cargo) {
    // Mileage comes only from cargo rows; a vehicle row leaves it empty.
    form.mileage = pick.goodsLC;
    form.goodsType = Field(pick.goodsHPLX);
    form.quantity = Field(pick.goodsHSL);
    form.unit = Field(pick.goodsDW);
    form.vehicleCount = Field(pick.goodsCSL);
    form.vehicleLength = Field(pick.goodsCC);
    form.vehicleType = Field(pick.goodsCX);
    form.remark = Field(pick.goodsCYXX);
  } else {
    form.vehicleLength = Field(pick.carCC);
    form.vehicleType = Field(pick.carCLLX);
    form.vehicleCount = Field(pick.carCSL);
    form.quantity = Field(pick.carHSL);
    form.unit = Field(pick.carHWDW);
    form.goodsType = Field(pick.carHWLX);
    form.remark = Field(pick.carCYXX);
  }
  form.contacts.company = Box(pick.Contact1);
  form.contacts.trueName = Box(pick.Contact2);
  form.contacts.mobile = Box(pick.Phone1);
  form.contacts.phone1 = Box(pick.Phone2);
  form.contacts.phone2 = Box(pick.Phone3);
  form.contacts.ownPhone = Box(pick.Phone4);
  // Only isAutoRelease equal to 1 ticks; interval and count are copied, narrowed to int, even when
  // it is not ticked.
  form.resend.ticked = pick.isAutoRelease == 1;
  form.resend.intervalMinutes = static_cast<int>(pick.AutoReleaseTime);
  form.resend.count = static_cast<int>(pick.AutoReleaseCount);
  return form;
}

}  // namespace ygz
