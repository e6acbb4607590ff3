#ifndef FUZZ_BIO_FILTERS_SCRIPT_H
#define FUZZ_BIO_FILTERS_SCRIPT_H

// Scripts of typed values through the bio filter pairs, and arbitrary bytes
// through their readers, both read from a fuzz input. Shared by the fuzz
// target and the randomised tests.
//
// Round trip: items until the end of the input, each a kind byte and its
// value's bytes. The device pair reads each item after writing the next
// (so the queue's buffer wraps with bytes unread); the memory pairs read
// everything after writing it all. What was written must read back.
//
// Arbitrary bytes: the operations are a text (kind bytes and counts), the
// stream is the rest of the input. Reads go on until the stream runs out;
// the only error they may raise is omi_FatalError.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bio/bio_Buffer.h"
#include "bio/bio_IOmemFilter.h"
#include "bio/bio_IexternalMemFilter.h"
#include "bio/bio_IinternalFilter.h"
#include "bio/bio_ImemoryDevice.h"
#include "bio/bio_OexternalMemFilter.h"
#include "bio/bio_OinternalFilter.h"
#include "bio/bio_OmemoryDevice.h"
#include "fuzz/fuzz_target.h"
#include "vessik/mem_Alloc.h"
#include "vessik/omi_FatalError.h"
#include "vessik/omi_complex.h"

enum bio_fuzz_Pair { bio_fuzz_Device, bio_fuzz_IOmem, bio_fuzz_External, bio_fuzz_PairCount };

// One scripted value: its kind and the bytes of its value (for arrays and
// strings, of all its elements).
struct bio_fuzz_Item {
  unsigned m_Kind;  // 0-8 single values, 9-17 arrays, 18 string, 19 complex
  unsigned m_Count;
  std::vector<unsigned char> m_Bytes;
};

// The nine types in the filters' order.
template <class F>
inline void bio_fuzz_WithType(unsigned type, F&& f) {
  switch (type) {
    case 0: f(double()); break;
    case 1: f(float()); break;
    case 2: f(unsigned()); break;
    case 3: f(int()); break;
    case 4: f(static_cast<unsigned short>(0)); break;
    case 5: f(static_cast<short>(0)); break;
    case 6: f(static_cast<unsigned char>(0)); break;
    case 7: f(char()); break;
    default: f(false); break;
  }
}

inline unsigned bio_fuzz_Size(unsigned type) {
  unsigned size = 0;
  bio_fuzz_WithType(type, [&](auto v) { size = sizeof v; });
  return size;
}

inline bio_fuzz_Item bio_fuzz_NextItem(plintor_fuzz_Reader& in) {
  bio_fuzz_Item item;
  item.m_Kind = in.Byte() % 20;
  item.m_Count = 1;
  if (item.m_Kind < 18) {
    if (item.m_Kind >= 9) item.m_Count = static_cast<unsigned>(in.Number(40));
    unsigned const type = item.m_Kind % 9;
    for (unsigned i = 0; i < item.m_Count * bio_fuzz_Size(type); ++i) item.m_Bytes.push_back(in.Byte());
    if (type == 8)
      for (unsigned char& b : item.m_Bytes) b &= 1;  // only 0 and 1 are bools
  } else if (item.m_Kind == 18) {
    std::string const text = in.Text().substr(0, 1000);
    item.m_Bytes.assign(text.begin(), text.end());
  } else {
    item.m_Bytes.push_back(in.Byte() % 4);  // the form: 0, 1 or one read as Cartesian
    for (int i = 0; i < 16; ++i) item.m_Bytes.push_back(in.Byte());
  }
  return item;
}

// A complex number's stored pair, whatever its form.
inline void bio_fuzz_Stored(omi_complex const& c, double& first, double& second) {
  first = c.GetForm() == 1 ? c.GetModulus() : c.GetReal();
  second = c.GetForm() == 1 ? c.GetArgument() : c.GetImag();
}

inline omi_complex bio_fuzz_Complex(bio_fuzz_Item const& item) {
  double first, second;
  std::memcpy(&first, &item.m_Bytes[1], 8);
  std::memcpy(&second, &item.m_Bytes[9], 8);
  return omi_complex(first, second, item.m_Bytes[0]);
}

inline void bio_fuzz_Write(bio_Ofilter& out, bio_fuzz_Item const& item) {
  if (item.m_Kind < 18) {
    bio_fuzz_WithType(item.m_Kind % 9, [&](auto zero) {
      typedef decltype(zero) T;
      std::unique_ptr<T[]> values(new T[item.m_Count + 1]);
      if (!item.m_Bytes.empty()) std::memcpy(values.get(), item.m_Bytes.data(), item.m_Bytes.size());
      if (item.m_Kind < 9)
        out.Put(values[0]);
      else
        out.PutArray(values.get(), item.m_Count);
    });
  } else if (item.m_Kind == 18) {
    std::string const text(item.m_Bytes.begin(), item.m_Bytes.end());
    out.Put(text.c_str());  // up to the first NUL, which the script never holds
  } else {
    out << bio_fuzz_Complex(item);
  }
}

inline void bio_fuzz_CheckRead(bio_Ifilter& in, bio_fuzz_Item const& item) {
  if (item.m_Kind < 18) {
    bio_fuzz_WithType(item.m_Kind % 9, [&](auto zero) {
      typedef decltype(zero) T;
      std::unique_ptr<T[]> values(new T[item.m_Count + 1]());
      if (item.m_Kind < 9)
        in.Get(values[0]);
      else
        in.GetArray(values.get(), item.m_Count);
      PLINTOR_FUZZ_CHECK(item.m_Bytes.empty() ||
                         std::memcmp(values.get(), item.m_Bytes.data(), item.m_Bytes.size()) == 0);
    });
  } else if (item.m_Kind == 18) {
    char* text = nullptr;
    in >> text;
    PLINTOR_FUZZ_CHECK(text && std::string(text) == std::string(item.m_Bytes.begin(), item.m_Bytes.end()));
    mem_Free(text);
  } else {
    omi_complex const written = bio_fuzz_Complex(item);
    omi_complex read;
    in >> read;
    double first, second;
    bio_fuzz_Stored(read, first, second);
    double expectFirst, expectSecond;
    if (written.GetForm() == 0 || written.GetForm() == 1) {
      bio_fuzz_Stored(written, expectFirst, expectSecond);
    } else {
      expectFirst = written.ConvertedModulus();
      expectSecond = written.ConvertedArgument();
    }
    PLINTOR_FUZZ_CHECK(read.GetForm() == written.GetForm());
    PLINTOR_FUZZ_CHECK(std::memcmp(&first, &expectFirst, 8) == 0 && std::memcmp(&second, &expectSecond, 8) == 0);
  }
}

// The reader holds nothing more.
inline void bio_fuzz_CheckDrained(bio_Ifilter& in) {
  char c;
  try {
    in.Get(c);
  } catch (omi_FatalError const&) {
    return;
  }
  PLINTOR_FUZZ_CHECK(!"bytes left over");
}

inline void bio_fuzz_RoundTrip(plintor_fuzz_Reader& in, int pair) {
  std::vector<bio_fuzz_Item> items;
  while (!in.AtEnd()) items.push_back(bio_fuzz_NextItem(in));
  if (pair == bio_fuzz_Device) {
    bio_Buffer buffer(4096);  // holds any two items
    bio_OmemoryDevice outDevice(buffer);
    bio_ImemoryDevice inDevice(buffer);
    bio_OinternalFilter out(outDevice);
    bio_IinternalFilter reader(inDevice);
    for (size_t i = 0; i < items.size(); ++i) {
      bio_fuzz_Write(out, items[i]);
      if (i > 0) bio_fuzz_CheckRead(reader, items[i - 1]);
    }
    if (!items.empty()) bio_fuzz_CheckRead(reader, items.back());
    bio_fuzz_CheckDrained(reader);
  } else if (pair == bio_fuzz_IOmem) {
    bio_IOmemFilter filter(16);
    for (bio_fuzz_Item const& item : items) bio_fuzz_Write(filter, item);
    for (bio_fuzz_Item const& item : items) bio_fuzz_CheckRead(filter, item);
    bio_fuzz_CheckDrained(filter);
  } else {
    bio_OexternalMemFilter out(1);
    for (bio_fuzz_Item const& item : items) bio_fuzz_Write(out, item);
    unsigned size = 0;
    char const* data = out.GetBuffer(size);
    bio_IexternalMemFilter reader(const_cast<char*>(data), size);
    for (bio_fuzz_Item const& item : items) bio_fuzz_CheckRead(reader, item);
    bio_fuzz_CheckDrained(reader);
  }
}

// Reads what the operations ask for until the stream runs out.
inline void bio_fuzz_ReadAll(bio_Ifilter& in, std::string const& ops) {
  try {
    for (size_t i = 0; i < ops.size(); ++i) {
      unsigned const kind = static_cast<unsigned char>(ops[i]) % 21;
      unsigned const count = i + 1 < ops.size() ? static_cast<unsigned char>(ops[i + 1]) : 0;
      if (kind < 9) {
        bio_fuzz_WithType(kind, [&](auto zero) {
          decltype(zero) v{};
          in.Get(v);
        });
      } else if (kind < 18) {
        ++i;
        bio_fuzz_WithType(kind % 9, [&](auto zero) {
          std::unique_ptr<decltype(zero)[]> values(new decltype(zero)[count + 1]);
          in.GetArray(values.get(), count);
        });
      } else if (kind == 18) {
        char* text = nullptr;
        in >> text;
        mem_Free(text);
      } else if (kind == 19) {
        omi_complex c;
        in >> c;
      } else {
        ++i;
        std::unique_ptr<char[]> bytes(new char[count + 1]);
        char* at = bytes.get();
        in.GetChars(at, count);
      }
    }
  } catch (omi_FatalError const&) {
  }
}

inline void bio_fuzz_ReadArbitrary(std::string const& ops, std::string const& stream, int pair) {
  if (pair == bio_fuzz_Device) {
    bio_Buffer buffer(static_cast<unsigned>(stream.size()));
    stream.copy(buffer.m_Data, stream.size());
    buffer.m_End = static_cast<unsigned>(stream.size());
    bio_ImemoryDevice device(buffer);
    bio_IinternalFilter reader(device);
    bio_fuzz_ReadAll(reader, ops);
  } else if (pair == bio_fuzz_IOmem) {
    bio_IOmemFilter filter(16);
    filter.PutArray(stream.data(), static_cast<unsigned>(stream.size()));
    bio_fuzz_ReadAll(filter, ops);
  } else {
    // A block of exactly the stream's size, so that AddressSanitizer sees
    // any read past it.
    std::unique_ptr<char[]> block(new char[stream.size() + 1]);
    stream.copy(block.get(), stream.size());
    bio_IexternalMemFilter reader(block.get(), static_cast<unsigned>(stream.size()));
    bio_fuzz_ReadAll(reader, ops);
  }
}

#endif
