#pragma once

#include <functional>

#include "search/route_search.h"

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

class ListingBoard;

// Starts a route search in the search panel; false when it did not start.
using RouteStarter = std::function<bool(const RouteSearch& route)>;

// Connects the tool "行情": the market window of the current city, whose
// double-clicked destinations go to startRoute.
void ConnectMarketFeatures(ListingBoard& board, ClientApp& app, RouteStarter startRoute);

}  // namespace ygz::ui
