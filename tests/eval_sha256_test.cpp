/*
 * Checks sha256 against known digests of fixed messages, comparing each result as lowercase hex
 * text built by hexDigest.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "eval/sha256.h"

namespace {

// Passes the string's bytes as uint8_t and appends two lowercase hex digits for each digest byte,
// so each table digest has two characters per byte.
std::string hexDigest(const std::string& message) {
  Sha256Digest digest = sha256({reinterpret_cast<const uint8_t*>(message.data()), message.size()});
  std::string hex;
  for (uint8_t byte : digest) {
    // Three chars hold the two digits and the terminating null that snprintf writes.
    char text[3];
    std::snprintf(text, sizeof text, "%02x", byte);
    hex += text;
  }
  return hex;
}

// message is a std::string so that the long runs of 'a' can be built with std::string(n, 'a').
struct DigestCase {
  const char* name;
  std::string message;
  const char* digest;
};

// The FIPS 180-4 examples, plus runs of 'a' whose lengths sit on both sides of
// the points where the padding needs a second block (55/56) and where the
// message fills whole blocks (63/64, 119/120).
const DigestCase DIGEST_CASES[] = {
    {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"448 bits", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"896 bits",
     "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
     "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
    {"55 a", std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
    {"56 a", std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
    {"63 a", std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
    {"64 a", std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
    {"119 a", std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
    {"120 a", std::string(120, 'a'), "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
    {"one million a", std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
};

TEST(Sha256, MatchesStandardDigests) {
  // EXPECT_EQ keeps going after a mismatch, so every case is checked and each failure names its
  // case.
  for (const DigestCase& c : DIGEST_CASES) {
    EXPECT_EQ(hexDigest(c.message), c.digest) << c.name;
  }
}

}  // namespace
