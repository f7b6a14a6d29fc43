// Icon numbers of the eight row icons of the listing lists, in image-list
// order (row icon indexes 0-7). The numbers are the product's.
#pragma once

#define IDI_ROW_VEHICLE 278
#define IDI_ROW_CARGO 279
#define IDI_ROW_DEALT 276
#define IDI_ROW_OPEN 274
#define IDI_ROW_LEVEL_BASIC 266
#define IDI_ROW_LEVEL_HIGHER 267
#define IDI_ROW_SPARE 277
#define IDI_ROW_NONE 275
