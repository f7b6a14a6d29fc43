#pragma once

#include <cstdint>
#include <string>

#include "publish/publication.h"

// The structured publishing window's form and the listing text made from it.
namespace ygz {

// A field of the form: its text and whether the user chose it (a field that
// shows its placeholder is not chosen).
struct FormField {
  std::string text;
  bool chosen = false;
};

struct StructuredForm {
  ListingKind kind = ListingKind::Cargo;
  FormField start;
  FormField destination;
  FormField goodsType;
  FormField quantity;
  FormField unit;
  FormField vehicleCount;
  FormField vehicleLength;
  FormField vehicleType;
  FormField remark;
  std::string mileage;
  std::string destinationCodes;
  ContactChoice contacts;
  AutoResend resend;
  std::string restoredText;     // a draft's text, shown until a field is chosen anew
  std::int64_t draftRowId = 0;  // the draft the form was restored from
};

struct ComposedListing {
  std::string content;   // the listing text without contacts (history Content)
  std::string contacts;  // " name " per ticked contact box
  std::string phones;    // " number " per ticked phone box
  std::string preview;   // content plus one blank per ticked box (sent as "content")
};

ComposedListing ComposeStructured(const StructuredForm& form);

// The publication of the form: the preview is sent; the history keeps the
// content, with " 有货求车" / " 有车求货" when no detail was chosen.
Publication StructuredPublication(const StructuredForm& form);

}  // namespace ygz
