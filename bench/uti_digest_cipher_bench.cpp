// The MD5 digest and the Blowfish cipher (codebook mode) beside OpenSSL's
// EVP interface, and the rotor cipher's bytes per second beside memcpy, at
// 64 bytes, 4 KiB and 1 MiB. Ours include the result string each call
// returns; OpenSSL writes into a buffer made once.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "cow/cow_String.h"
#include "bench/plintor_bench_main.h"
#include "uti/uti_Blowfish.h"
#include "uti/uti_MD5.h"
#include "uti/uti_Rotor.h"

#ifdef PLINTOR_BENCH_HAVE_OPENSSL
#include <openssl/evp.h>
#include <openssl/provider.h>
#endif

namespace {

// Measures how fast digests and ciphers get through a text of a given size. This function builds
// that text from lowercase letters, stepping seven places at a time (a, h, o, v, c), so it holds
// no zero byte and passes whole through c_str() into a cow_String. Each benchmark prepares its
// text, keys and contexts before the loop, then reports bytes per second from the size argument,
// which Sizes supplies. The OpenSSL counterparts are built only when that library is available.
std::string Text(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7) % 26);
  return s;
}

char const kKey[] = "0123456789abcdef";  // 16 bytes, no zero byte

// All three sizes are multiples of 8, the Blowfish block size, which BM_BlowfishEvp needs because
// it turns padding off.
void Sizes(benchmark::internal::Benchmark* b) { b->Arg(64)->Arg(4 << 10)->Arg(1 << 20); }

void BM_Md5Uti(benchmark::State& state) {
  cow_String const text(Text(static_cast<size_t>(state.range(0))).c_str());
  uti_MD5 md5;
  for (auto _ : state) {
    // One object serves all iterations and is reset before each text, so its construction is not
    // timed.
    md5.Reset().Append(text);
    benchmark::DoNotOptimize(md5.Digest());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Md5Uti)->Apply(Sizes);

void BM_BlowfishUti(benchmark::State& state) {
  cow_String const text(Text(static_cast<size_t>(state.range(0))).c_str());
  uti_Blowfish b;
  // The password is set once, outside the loop, so the result covers encryption without this call.
  b.Set_Passwd(cow_String(kKey));
  for (auto _ : state) benchmark::DoNotOptimize(b.Encrypt(text));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BlowfishUti)->Apply(Sizes);

void BM_RotorUti(benchmark::State& state) {
  cow_String const text(Text(static_cast<size_t>(state.range(0))).c_str());
  uti_Rotor rotor{cow_String(kKey)};
  for (auto _ : state) benchmark::DoNotOptimize(rotor.Encrypt(text));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RotorUti)->Apply(Sizes);

void BM_RotorMemcpy(benchmark::State& state) {
  std::string const text = Text(static_cast<size_t>(state.range(0)));
  std::vector<char> out(text.size());
  for (auto _ : state) {
    std::memcpy(out.data(), text.data(), text.size());
    benchmark::DoNotOptimize(out.data());
    // Makes the compiler assume that the copied bytes are read, so it cannot drop the memcpy.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RotorMemcpy)->Apply(Sizes);

#ifdef PLINTOR_BENCH_HAVE_OPENSSL
void BM_Md5Evp(benchmark::State& state) {
  std::string const text = Text(static_cast<size_t>(state.range(0)));
  // Fetched once, so that the timed loop does not include looking up the algorithm by name.
  EVP_MD* md = EVP_MD_fetch(nullptr, "MD5", nullptr);
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  for (auto _ : state) {
    // Needed in every iteration, because a context that has been finalized must be initialized
    // again before it takes more data.
    EVP_DigestInit_ex(ctx, md, nullptr);
    EVP_DigestUpdate(ctx, text.data(), text.size());
    EVP_DigestFinal_ex(ctx, digest, &length);
    benchmark::DoNotOptimize(digest);
  }
  EVP_MD_CTX_free(ctx);
  EVP_MD_free(md);
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Md5Evp)->Apply(Sizes);

// Blowfish lives in the legacy provider; codebook mode keeps no state
// between updates, so one keyed context serves every iteration.
void BM_BlowfishEvp(benchmark::State& state) {
  std::string const text = Text(static_cast<size_t>(state.range(0)));
  OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
  // Loading a provider explicitly turns off the automatic loading of the default one, so it has to
  // be asked for by name.
  OSSL_PROVIDER* standard = OSSL_PROVIDER_load(nullptr, "default");
  EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "BF-ECB", nullptr);
  if (!cipher) {
    state.SkipWithError("no BF-ECB in the legacy provider");
    return;
  }
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  // No key length is set, so the cipher reads its default of 16 bytes, exactly the characters of
  // kKey. Codebook mode takes no initialization vector, hence the null.
  EVP_EncryptInit_ex2(ctx, cipher, reinterpret_cast<unsigned char const*>(kKey), nullptr, nullptr);
  // Without padding, whole blocks come out complete from each update: 64 bytes in give 64 out, and
  // no final call is needed.
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  // One spare block, since an update may in general write more than it was given.
  std::vector<unsigned char> out(text.size() + 8);
  for (auto _ : state) {
    int length = 0;
    EVP_EncryptUpdate(ctx, out.data(), &length, reinterpret_cast<unsigned char const*>(text.data()),
                      static_cast<int>(text.size()));
    benchmark::DoNotOptimize(out.data());
  }
  EVP_CIPHER_CTX_free(ctx);
  EVP_CIPHER_free(cipher);
  // The providers go last, after the cipher fetched from them has been freed.
  OSSL_PROVIDER_unload(standard);
  OSSL_PROVIDER_unload(legacy);
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BlowfishEvp)->Apply(Sizes);
#endif

}  // namespace

int main(int argc, char** argv) { return PlintorBenchMain(argc, argv); }
