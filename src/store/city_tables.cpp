/*
 * Binds each table's public fields to its columns by position and column name; positions run from
 * 0 up to the field count that class reports.
 */
#include "store/city_tables.h"

namespace ygz {

CityListTable::CityListTable() {
  BindField(0, "Id", &Id);
  BindField(1, "Pid", &Pid);
  BindField(2, "Name", &Name);
  BindField(3, "IsDisplaying", &IsDisplaying);
  BindField(4, "Index", &Index);
}

CityListMyTable::CityListMyTable() {
  BindField(0, "Id", &Id);
  BindField(1, "Index", &Index);
  BindField(2, "Name", &Name);
}

DistanceTable::DistanceTable() {
  BindField(0, "Address1", &Address1);
  BindField(1, "Address2", &Address2);
  BindField(2, "Distance", &Distance);
}

}  // namespace ygz
