#pragma once

#include <string>

namespace httplib {
class Server;
}

namespace ygz::service {

// The pages and outside services the client's tools reach, stood in for
// here so the demo and the tests need nothing but this service:
//   /express/verifyCode, /express/api  the express-tracking API
//   /tools/idphoto/N.bmp               photos of the made-up test identities
//   /map/api                           the web map's script (our own map)
//   /pc/openIfd/toPopNews.do           the news page
// and, for tests, /_control/express (GET: the requests the express API
// received and the codes of its pictures; DELETE: forget them).
void RegisterToolRoutes(httplib::Server& server);

// "http://host:port" of this service, for addresses it hands out.
void SetPublicBaseUrl(std::string url);
std::string PublicBaseUrl();

// The path of the photo of test identity index (0-based).
std::string TestIdentityPhotoPath(int index);

}  // namespace ygz::service
