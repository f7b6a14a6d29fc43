#pragma once

#include <cstdint>
#include <string>

namespace ygz {

// What a row of Draftbox keeps of a listing written while the service could
// not be reached (main database). Texts are as stored (UTF-8).
struct DraftRow {
  std::int64_t fabufangsi = 0;  // 2 cargo, 1 vehicle
  std::string fromplace;
  std::string toplace;
  std::string content;
  std::string fbdatatime;
  std::string cargotype;
  std::int64_t isRetran = 0;
  std::int64_t retraninterval = 0;
  std::int64_t retrantime = 0;
  std::string contactperson;
  std::string contactcompany;
  std::string tel;
  std::string tel1;
  std::string tel2;
  std::string tel3;
  std::string divide;  // the outage class; "4" sent but not answered
  std::string fabuno;  // the window that wrote it: "1", "2" or "3"
};

}  // namespace ygz
