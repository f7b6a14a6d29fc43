// The client's own work on the largest publication ("4" with about 14 000
// bytes of content): the request built by the publishing code and encoded as
// it is sent (styled writing, non-ASCII escapes undone, DES, hex, envelope),
// against jsoncpp's styled writing, OpenSSL's DES-ECB and a plain hex loop of
// the same request in the same process.
#include <benchmark/benchmark.h>
#include <json/json.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <string>

#include "app/user_session.h"
#include "net/des_cipher.h"
#include "net/request_envelope.h"
#include "publish/publication.h"
#include "publish/publish_request.h"

namespace {

Json::Value LargePublication() {
  ygz::Publication publication;
  publication.kind = ygz::ListingKind::Cargo;
  publication.startName = "郑州";
  publication.destinationName = "广州";
  std::string text;
  for (int i = 0; text.size() < 13900; ++i) text += "郑州到广州，求9.6米厢式货车一辆，货物为日用百货12吨，价格面议" + std::to_string(i) + "；";
  publication.text = text;
  publication.historyContent = text;
  ygz::UserSessionData session;
  session.userName = "zhangsan";
  session.userPwd = "secret";
  session.userID = 10001;
  session.cityID = "410100";
  session.cityName = "郑州";
  return ygz::PublishRequest(publication, session, "440100");
}

void BM_EncodeLargePublication(benchmark::State& state) {
  const Json::Value request = LargePublication();
  const auto cipher = *ygz::DesCipher::FromKey(ygz::kProductKey);
  for (auto _ : state) {
    const ygz::EncodedRequest encoded = ygz::EncodeRequest(request, 10001, cipher);
    if (encoded.status != ygz::EncodeStatus::kOk) state.SkipWithError("request not encoded");
    benchmark::DoNotOptimize(encoded.body.data());
  }
  state.counters["bytes"] = static_cast<double>(ygz::EncodeRequest(request, 10001, cipher).text.size());
}
BENCHMARK(BM_EncodeLargePublication)->Unit(benchmark::kMicrosecond);

// Reference: one styled write (non-ASCII left escaped), OpenSSL's DES-ECB of
// it and a plain hex loop.
void BM_JsoncppOpenSslHex(benchmark::State& state) {
  const Json::Value request = LargePublication();
  OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
  OSSL_PROVIDER* base = OSSL_PROVIDER_load(nullptr, "default");
  EVP_CIPHER* des = EVP_CIPHER_fetch(nullptr, "DES-ECB", nullptr);
  if (!des) {
    state.SkipWithError("OpenSSL's legacy provider offers no DES-ECB");
    return;
  }
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  const auto* key = reinterpret_cast<const unsigned char*>(ygz::kProductKey.data());
  for (auto _ : state) {
    Json::StyledWriter writer;
    std::string text = writer.write(request);
    text.resize((text.size() + 7) / 8 * 8, '\0');
    std::string crypted(text.size(), '\0');
    int length = 0;
    EVP_CipherInit_ex(ctx, des, nullptr, key, nullptr, 1);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(crypted.data()), &length,
                     reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex(crypted.size() * 2, '\0');
    for (std::size_t i = 0; i < crypted.size(); ++i) {
      const auto b = static_cast<unsigned char>(crypted[i]);
      hex[2 * i] = kDigits[b >> 4];
      hex[2 * i + 1] = kDigits[b & 0xF];
    }
    benchmark::DoNotOptimize(hex.data());
  }
  EVP_CIPHER_CTX_free(ctx);
  EVP_CIPHER_free(des);
  OSSL_PROVIDER_unload(base);
  OSSL_PROVIDER_unload(legacy);
}
BENCHMARK(BM_JsoncppOpenSslHex)->Unit(benchmark::kMicrosecond);

}  // namespace
