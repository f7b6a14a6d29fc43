#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// One listing as a publishing window hands it over: what is sent, what the
// history keeps and what the window asked for around it. Windows differ only
// in how they fill it.
namespace ygz {

enum class ListingKind { Cargo, Vehicle };

// "msgType" sent and t_history MsgType: 2 cargo, 1 vehicle (Draftbox fabufangsi too).
inline int MsgTypeOf(ListingKind kind) { return kind == ListingKind::Cargo ? 2 : 1; }

// A contact or phone box: its caption and whether it is ticked. A box without
// a caption counts as unticked, whatever state was remembered for it.
struct TickedText {
  std::string caption;
  bool ticked = false;
  bool Counts() const { return ticked && !caption.empty(); }
};

// The contact and phone boxes of a publishing window.
struct ContactChoice {
  TickedText company;   // contact: the company name
  TickedText trueName;  // contact: the user's own name
  TickedText mobile;    // phone: the mobile number
  TickedText phone1;    // phone: first entry of the phone list
  TickedText phone2;    // phone: second entry of the phone list
  TickedText ownPhone;  // phone: typed by the user
  bool AnyPhone() const { return mobile.Counts() || phone1.Counts() || phone2.Counts() || ownPhone.Counts(); }
};

// "自动重发": sendings every intervalMinutes, count times; 0 for a list
// without a selection.
struct AutoResend {
  bool ticked = false;
  int intervalMinutes = 0;
  int count = 0;
  bool Wanted() const { return ticked && intervalMinutes > 0 && count > 0; }
};

// The field texts a history row keeps (empty when the field was not chosen).
struct PublicationDetails {
  std::string mileage;
  std::string goodsType;
  std::string quantity;
  std::string unit;
  std::string vehicleCount;
  std::string vehicleLength;
  std::string vehicleType;
  std::string remark;
};

// Checks of a text the user typed or pasted (a composed text is not
// checked): at most maxBytes bytes of GBK text, not empty and, when asked,
// not white space only. maxBytes 0: no checks.
struct TypedTextRule {
  std::size_t maxBytes = 0;
  bool refuseBlank = false;
};

struct Publication {
  ListingKind kind = ListingKind::Cargo;
  int window = 1;  // publishing window: t_history releaseType, Draftbox fabuno
  std::string startName;
  bool startChosen = false;
  std::string destinationName;
  bool destinationChosen = false;
  std::string destinationCodes;  // from the picker; empty: look the names up
  std::string text;              // sent as "content" (the preview text)
  std::string historyContent;    // kept as the history Content
  ContactChoice contacts;
  AutoResend resend;
  PublicationDetails details;
  std::string cargoType;  // Draftbox cargotype (window 1: the vehicle-type text)
  TypedTextRule typedText;
  bool routed = true;             // false: no route is chosen and "endCity" goes empty
  bool blankAfterCaption = true;  // " name " per ticked box; false: " name"
  std::int64_t draftRowId = 0;    // the user's draft restored into the form: it goes once this is published
};

}  // namespace ygz
