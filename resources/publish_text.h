#pragma once

// The free-text and keyboard publishing windows and the word keyboard. Their
// controls that window 1 has too keep window 1's numbers (publish.h).
#include "publish.h"

#define IDD_PUBLISH_FREE_TEXT 150
#define IDD_PUBLISH_FREE_TEXT_BIG 1436
