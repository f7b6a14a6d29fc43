// DES-ECB throughput of the client's cipher against OpenSSL's DES-ECB
// (legacy provider) on the same buffer in the same process.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <string>

#include "net/des_cipher.h"

namespace {

constexpr std::size_t kBufferBytes = 16384;  // about one large request

std::string Buffer() {
  std::string text(kBufferBytes, '\0');
  // Each byte is the low byte of i * 131 + 7; for example, i = 2 gives 269, whose low byte is 13.
  // The contents are fixed from run to run.
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(i * 131 + 7);
  return text;
}

void BM_YgzDesEcb(benchmark::State& state, bool encrypt) {
  // Dereferencing assumes FromKey accepts the key. The cipher is built once, so only the ECB calls
  // are timed.
  const auto cipher = *ygz::DesCipher::FromKey(ygz::kProductKey);
  const std::string input = Buffer();
  for (auto _ : state) {
    std::string out = encrypt ? cipher.EncryptEcb(input) : cipher.DecryptEcb(input);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBufferBytes));
}

void BM_OpenSslDesEcb(benchmark::State& state, bool encrypt) {
  OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
  // Once one provider is loaded explicitly, OpenSSL no longer loads the default provider by
  // itself, so both are loaded here.
  OSSL_PROVIDER* base = OSSL_PROVIDER_load(nullptr, "default");
  EVP_CIPHER* des = EVP_CIPHER_fetch(nullptr, "DES-ECB", nullptr);
  if (!des) {
    state.SkipWithError("OpenSSL's legacy provider offers no DES-ECB");
    return;
  }
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  const std::string input = Buffer();
  const auto* key = reinterpret_cast<const unsigned char*>(ygz::kProductKey.data());
  for (auto _ : state) {
    std::string out(kBufferBytes, '\0');
    int length = 0;
    // Re-initialising each round gives every iteration fresh cipher state, and that setup is timed
    // too.
    EVP_CipherInit_ex(ctx, des, nullptr, key, nullptr, encrypt ? 1 : 0);
    // With padding off, the output is exactly as long as the input: 16384 bytes is 2048 eight-byte
    // DES blocks, so out never needs room for an extra block.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &length,
                     reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size()));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBufferBytes));
  EVP_CIPHER_CTX_free(ctx);
  EVP_CIPHER_free(des);
  OSSL_PROVIDER_unload(base);
  OSSL_PROVIDER_unload(legacy);
}

// Each cipher is run once for encryption and once for decryption, with the captured flag choosing
// the direction and naming the run.
BENCHMARK_CAPTURE(BM_YgzDesEcb, encrypt, true);
BENCHMARK_CAPTURE(BM_OpenSslDesEcb, encrypt, true);
BENCHMARK_CAPTURE(BM_YgzDesEcb, decrypt, false);
BENCHMARK_CAPTURE(BM_OpenSslDesEcb, decrypt, false);

}  // namespace
