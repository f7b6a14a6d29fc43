/*
 * Builds the structured form's listing text and turns the form into a Publication.
 * ComposeStructured joins the chosen fields into one line. The order depends on the kind: cargo
 * puts the goods before the vehicle wanted, a vehicle listing the reverse. It then gives each
 * ticked box one blank in the preview and a spaced caption in the contacts or phones string.
 * StructuredPublication calls it, sends the preview and keeps the content for history, and copies
 * each detail as an empty string when its field is not chosen.
 */
#include "publish/structured_composer.h"

namespace ygz {
namespace {

// An unchosen field adds nothing, not even its before and after text: a chosen start "A" gives
// "A->", an unchosen one leaves no arrow.
void AddIf(std::string& text, const FormField& field, const char* before, const char* after) {
  if (field.chosen) text += before + field.text + after;
}

// Only a box whose Counts() is true adds anything; its caption goes to the list while the preview
// grows by a single blank per box.
void AddBox(const TickedText& box, std::string& list, std::string& preview) {
  if (!box.Counts()) return;
  list += " " + box.caption + " ";
  preview += " ";
}

std::string Chosen(const FormField& field) { return field.chosen ? field.text : std::string(); }

}  // namespace

ComposedListing ComposeStructured(const StructuredForm& form) {
  std::string text;
  AddIf(text, form.start, "", "->");
  AddIf(text, form.destination, "", "");
  // Example: cargo with start "A", destination "B", goods "煤", quantity "30" and unit "吨" chosen,
  // nothing else, gives "A->B 有煤30吨 ".
  if (form.kind == ListingKind::Cargo) {
    AddIf(text, form.goodsType, " 有", "");
    AddIf(text, form.quantity, "", "");
    AddIf(text, form.unit, "", " ");
    AddIf(text, form.vehicleCount, " 求", "辆");
    AddIf(text, form.vehicleLength, "", "米");
    AddIf(text, form.vehicleType, "", " ");
  } else {
    AddIf(text, form.vehicleCount, " 有", "辆");
    AddIf(text, form.vehicleLength, "", "米");
    AddIf(text, form.vehicleType, "", " ");
    AddIf(text, form.goodsType, " 求", "");
    AddIf(text, form.quantity, "", "");
    AddIf(text, form.unit, "", " ");
  }
  AddIf(text, form.remark, " ", "");
  // Any non-empty restoredText replaces everything composed above, whatever fields are chosen.
  if (!form.restoredText.empty()) {
    // The draft kept the text with a blank per ticked box: the boxes add theirs again.
    text = form.restoredText;
    while (!text.empty() && text.back() == ' ') text.pop_back();
  }

  // Content and preview start equal; only the preview grows below.
  ComposedListing composed;
  composed.content = text;
  composed.preview = text;
  const ContactChoice& c = form.contacts;
  AddBox(c.company, composed.contacts, composed.preview);
  AddBox(c.trueName, composed.contacts, composed.preview);
  AddBox(c.mobile, composed.phones, composed.preview);
  AddBox(c.phone1, composed.phones, composed.preview);
  AddBox(c.phone2, composed.phones, composed.preview);
  AddBox(c.ownPhone, composed.phones, composed.preview);
  return composed;
}

Publication StructuredPublication(const StructuredForm& form) {
  const ComposedListing composed = ComposeStructured(form);
  Publication p;
  p.kind = form.kind;
  p.window = 1;
  p.startName = form.start.text;
  p.startChosen = form.start.chosen;
  p.destinationName = form.destination.text;
  p.destinationChosen = form.destination.chosen;
  p.destinationCodes = form.destinationCodes;
  p.text = composed.preview;
  p.historyContent = composed.content;
  // Unit and vehicle type alone are no detail: a cargo form with only start "A" and destination
  // "B" keeps "A->B 有货求车" in history.
  const bool anyDetail = form.quantity.chosen || form.goodsType.chosen || form.vehicleLength.chosen ||
                         form.vehicleCount.chosen || form.remark.chosen;
  if (!anyDetail) p.historyContent += form.kind == ListingKind::Cargo ? " 有货求车" : " 有车求货";
  p.contacts = form.contacts;
  p.resend = form.resend;
  // Mileage goes in as typed; every other detail goes in empty unless its field is chosen.
  p.details = {form.mileage,          Chosen(form.goodsType),     Chosen(form.quantity),
               Chosen(form.unit),     Chosen(form.vehicleCount),  Chosen(form.vehicleLength),
               Chosen(form.vehicleType), Chosen(form.remark)};
  // cargoType takes the vehicle type's text whether or not that field is chosen.
  p.cargoType = form.vehicleType.text;
  p.draftRowId = form.draftRowId;
  return p;
}

}  // namespace ygz
