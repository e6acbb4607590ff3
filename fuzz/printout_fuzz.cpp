// The printing writer under fuzzed objects: nested objects and base parts of
// registered, "bas_UserData" and unregistered classes, fields of every
// value type holding fuzzed texts and numbers, value lists and maps, object
// lists and maps with null elements, and agents, all written through the
// visitors as persistent classes write themselves. Properties: no crash; no
// escape byte reaches the output (data cannot drive the printer); the
// output stays within a fixed multiple of the input; and once the root
// writer is gone, the indentation is back where it was.
//
// Input: operations until the end, each an operation byte and its
// arguments; nesting is held to kMaxDepth.

#include <cstdint>
#include <string>

#include "cls/cls_Agent.h"
#include "cls/cls_AgentRequest.h"
#include "cls/cls_BlobWriter.h"
#include "cls/cls_ClassRegistrar.h"
#include "cls/cls_Uid.h"
#include "cls/cls_WriteCollection.h"
#include "cls/cls_WriteVisitor.h"
#include "fuzz_target.h"
#include "pdc/pdc_PPerrMementoWrite.h"
#include "pnt/pnt_PrettyPrint.h"
#include "vessik/aio_ostrstream.h"
#include "vessik/mem_Alloc.h"
#include "tests/support/stream_text.h"

namespace {

constexpr int kMaxDepth = 12;
constexpr unsigned kClassIds[] = {0x7201, 0x7202, 0x7203, 0x72ff};
char const* const kFieldNames[] = {"n", "s", "m_Value", "part", "list"};

cls_ClassRegistrar const& Registrar() {
  static cls_ClassRegistrar* const registrar = [] {
    cls_ClassRegistrar* r = new cls_ClassRegistrar;
    r->CreateClassMD("fuzz_Sample", kClassIds[0], 1, nullptr, 1);
    r->CreateClassMD("bas_UserData", kClassIds[1], 1, nullptr, kClassIds[0]);
    r->CreateClassMD("fuzz_Other", kClassIds[2], 1, nullptr, 1);
    return r;
  }();
  return *registrar;
}

unsigned ClassId(plintor_fuzz_Reader& in) { return kClassIds[in.Byte() % 4]; }
cls_FieldHandle Field(plintor_fuzz_Reader& in) { return cls_FieldHandle(kFieldNames[in.Byte() % 5], -1); }
cow_String Text(plintor_fuzz_Reader& in) {
  std::string const t = in.Text();
  return cow_String(t.data(), int32_t(t.size()));
}

template <class W>
void Release(W* w) {
  if (w && w->NeedsDeletion()) delete w;
}

template <class T>
void WriteValueList(plintor_fuzz_Reader& in, cls_MementoWrite& m, T const& value) {
  T tag{};
  cls_WriteListPrim<T>* w = m.MakeWriteListPrim(&tag, int(in.Byte() % 4));
  for (int i = in.Byte() % 4; i > 0; --i) w->WriteValue(value);
  w->WriteBlock(&value, int(in.Byte() % 3) - 1);
  Release(w);
}

void WriteObject(plintor_fuzz_Reader& in, cls_WriteVisitor const& v, unsigned classId, int depth);

void WriteObjects(plintor_fuzz_Reader& in, cls_MementoWrite& m, int depth) {
  switch (in.Byte() % 3) {
    case 0: {
      cls_WriteListObj* w = m.MakeWriteListObj(0);
      if (in.Flag()) {
        w->WriteNull(ClassId(in));
      } else {
        cls_WriteRequestListObj request(w);
        WriteObject(in, cls_WriteVisitor(request, nullptr), ClassId(in), depth + 1);
      }
      Release(w);
      break;
    }
    case 1: {
      cls_WriteMapInt2Obj* w = m.MakeWriteMapInt2Obj();
      int const key = int(in.Number(UINT32_MAX));
      if (in.Flag()) {
        w->WriteNull(key, ClassId(in));
      } else {
        cls_WriteRequestMapInt2Obj request(w, key);
        WriteObject(in, cls_WriteVisitor(request, nullptr), ClassId(in), depth + 1);
      }
      Release(w);
      break;
    }
    default: {
      cls_WriteMapString2Obj* w = m.MakeWriteMapString2Obj();
      cow_String const key = Text(in);
      if (in.Flag()) {
        w->WriteNull(key, ClassId(in));
      } else {
        cls_WriteRequestMapString2Obj request(w, key);
        WriteObject(in, cls_WriteVisitor(request, nullptr), ClassId(in), depth + 1);
      }
      Release(w);
      break;
    }
  }
}

// Operations on the object of v until a closing operation or the end.
void WriteObject(plintor_fuzz_Reader& in, cls_WriteVisitor const& v, unsigned classId, int depth) {
  if (!v.StartWrite(classId, cls_Uid())) return;
  cls_MementoWrite& m = *v.GetMemento();
  while (!in.AtEnd()) {
    uint8_t const op = in.Byte();
    switch (op % 16) {
      case 0:
        return;
      case 1: v.Write(Field(in), Text(in)); break;
      case 2: v.Write(Field(in), int(in.Number(UINT32_MAX))); break;
      case 3: v.Write(Field(in), unsigned(in.Number(UINT32_MAX))); break;
      case 4: {
        uint64_t const bits = in.Number(UINT64_MAX);
        double d;
        __builtin_memcpy(&d, &bits, sizeof d);
        v.Write(Field(in), d);
        v.Write(Field(in), float(d));
        break;
      }
      case 5:
        v.Write(Field(in), char(in.Byte()));
        v.Write(Field(in), static_cast<unsigned char>(in.Byte()));
        v.Write(Field(in), static_cast<short>(in.Number(UINT16_MAX)));
        v.Write(Field(in), static_cast<unsigned short>(in.Number(UINT16_MAX)));
        v.Write(Field(in), in.Flag());
        v.WriteEnum(Field(in), int(in.Byte()));
        break;
      case 6:
        m.WriteNull(Field(in));
        break;
      case 7:
        if (depth < kMaxDepth) {
          cls_FieldHandle const field = Field(in);
          WriteObject(in, cls_WriteVisitor(v, field, nullptr, nullptr), ClassId(in), depth + 1);
        }
        break;
      case 8:
        if (depth < kMaxDepth) {
          unsigned const base = ClassId(in);
          WriteObject(in, cls_WriteVisitor(v, base), base, depth + 1);
        }
        break;
      case 9:
        switch (in.Byte() % 6) {
          case 0: WriteValueList(in, m, int(in.Number(UINT32_MAX))); break;
          case 1: WriteValueList(in, m, unsigned(in.Number(UINT32_MAX))); break;
          case 2: WriteValueList(in, m, double(in.Number(UINT32_MAX)) / 7); break;
          case 3: WriteValueList(in, m, float(in.Number(UINT16_MAX)) / 3); break;
          case 4: WriteValueList(in, m, in.Flag()); break;
          default: WriteValueList(in, m, Text(in)); break;
        }
        break;
      case 10: {
        cow_String tag;
        cls_WriteMapInt2Prim<cow_String>* w = m.MakeWriteMapInt2Prim(&tag);
        w->Write(int(in.Number(UINT32_MAX)), Text(in));
        Release(w);
        break;
      }
      case 11: {
        cow_String tag;
        cls_WriteMapString2Prim<cow_String>* w = m.MakeWriteMapString2Prim(&tag);
        cow_String const key = Text(in);
        w->Write(key, Text(in));
        Release(w);
        float ftag = 0;
        cls_WriteMapString2Prim<float>* f = m.MakeWriteMapString2Prim(&ftag);
        f->Write(Text(in), float(in.Byte()));
        Release(f);
        break;
      }
      case 12:
        if (depth < kMaxDepth) WriteObjects(in, m, depth);
        break;
      case 13: {
        float ftag = 0;
        int itag = 0;
        delete m.MakeAgentListPrim(&ftag, 1);
        delete m.MakeAgentListPrim(&itag, 1);
        break;
      }
      case 14: {
        cls_BlobWriter blob(v, Field(in), cls_Uid());
        break;
      }
      default:
        v.Write(Field(in), Text(in));
        break;
    }
  }
}

std::string Taken(aio_ostrstream& stream) { return plintor_TakeStreamText(stream); }

}  // namespace

int plintor_fuzz_printout(uint8_t const* data, size_t size) {
  plintor_fuzz_start();
  plintor_fuzz_Reader in(data, size);
  aio_ostrstream stream;
  pnt_PrettyPrint printer(stream, 78, 2);
  // One level in beforehand, so that a level taken out too many shows.
  printer << pnt_PrettyPrint::Indent;
  unsigned const classId = ClassId(in);
  {
    cls_WriteVisitor root(new pdc_PPerrMementoWrite(Registrar(), classId, &printer));
    WriteObject(in, root, classId, 0);
  }
  // A field of an unregistered class's empty object leaves its name on an
  // open line; END goes on a line of its own.
  printer << pnt_PrettyPrint::NewLine << "END" << pnt_PrettyPrint::NewLine;
  std::string const out = Taken(stream);
  PLINTOR_FUZZ_CHECK(out.find('\x1b') == std::string::npos);
  PLINTOR_FUZZ_CHECK(out.size() <= 400 * (size + 1));
  PLINTOR_FUZZ_CHECK(out.size() >= 7 && out.compare(out.size() - 7, 7, "\n  END\n") == 0);
  return 0;
}

PLINTOR_FUZZ_MAIN(plintor_fuzz_printout)
