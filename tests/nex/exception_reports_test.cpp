/*
 * Runs the exception classes through one common set of checks on their texts, type ids, throwing,
 * copying and uids. MakeCase packs what differs per class into a Case of functions, and the main
 * test builds each object from it, throws it, copies it and compares the results. Throwing and
 * copying must keep the concrete class and both uids, while a newly made object gets its own. The
 * remaining tests fix the type ids and the cloning done by the shared holder.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "nex/nex_AssertException.h"
#include "nex/nex_ExitException.h"
#include "nex/nex_InvalidObjException.h"
#include "nex/nex_OutOfMemoryException.h"
#include "nex/nex_SystemErrorException.h"
#include "nex/nex_TextException.h"
#include "nex_test_support.h"

namespace {

// The error code picks up errno when it is constructed, so nothing that could change errno may
// come between these two statements.
omi_SystemErrorCode RuntimeError(int number) {
  errno = number;
  return omi_SystemErrorCode(0);
}

// The text is taken from an exception with the Memory code, while the case below is built with the
// Limit code, so the test also requires both codes to give the same message.
std::string ProductText() { return nex_OutOfMemoryException(nex_OutOfMemoryErr_Memory).JournalMessage().c_str(); }

// What a thrown copy looks like when caught as its own class.
struct Caught {
  // Stays false if Throw returns without throwing. An exception of another class is not caught by
  // the lambda and ends the test with a failure.
  bool m_AsConcrete = false;
  std::string m_Report;
  std::vector<cls_UidCatalogEntry*> m_Uids;
};

// The uids of every class layer, base first.
template <class T>
std::vector<cls_UidCatalogEntry*> Uids(T const& e) {
  // The qualified call selects the base layer's uid. Entries are compared as pointers.
  return {e.nex_Exception::GetUid().GetEntry(), e.GetOwnUid().GetEntry()};
}

// m_Text is a function, so the expected text is worked out when the case runs and not while the
// table is built.
struct Case {
  char const* m_Name;
  std::function<nex_Exception*()> m_Make;
  std::function<std::string()> m_Text;
  uint32_t m_TypeId;
  std::function<Caught(nex_Exception&)> m_ThrowAndCatch;
  std::function<std::vector<cls_UidCatalogEntry*>(nex_Exception const&)> m_Uids;
};

template <class T>
Case MakeCase(char const* name, std::function<nex_Exception*()> make, std::function<std::string()> text) {
  return Case{name,
              make,
              text,
              T::TypeId(),
              [](nex_Exception& e) {
                // Throw is called through a base reference but caught as T, so it passes only if
                // Throw raises the concrete class and does not slice it to nex_Exception.
                Caught c;
                try {
                  e.Throw("nex/impl/raising_source.cpp", 12);
                } catch (T& t) {
                  c.m_AsConcrete = true;
                  c.m_Report = t.DeveloperReport().c_str();
                  c.m_Uids = Uids(t);
                }
                return c;
              },
              [](nex_Exception const& e) { return Uids(dynamic_cast<T const&>(e)); }};
}

std::vector<Case> Cases() {
  return {
      MakeCase<nex_TextException>(
          "text", [] { return new nex_TextException(atr_String("disk is full")); }, [] { return "disk is full"; }),
      MakeCase<nex_AssertException>(
          "assert", [] { return new nex_AssertException(cow_String("d >= INT_MIN && d <= INT_MAX")); },
          [] { return "d >= INT_MIN && d <= INT_MAX"; }),
      MakeCase<nex_ExitException>(
          "exit with message", [] { return new nex_ExitException(atr_String("bye"), 3); }, [] { return "bye"; }),
      MakeCase<nex_ExitException>(
          "exit without message", [] { return new nex_ExitException(atr_String(), 3); },
          [] { return "Exit code: 3"; }),
      MakeCase<nex_InvalidObjException>(
          "invalid object", [] { return new nex_InvalidObjException(atr_String("stale handle")); },
          [] { return "stale handle"; }),
      MakeCase<nex_SystemErrorException>(
          "system error", [] { return new nex_SystemErrorException(RuntimeError(ENOENT)); },
          [] { return std::strerror(ENOENT); }),
      MakeCase<test_CommandException>(
          "command", [] { return new test_CommandException("no such layer"); },
          [] { return "CommandError: no such layer"; }),
      MakeCase<nex_OutOfMemoryException>(
          "out of memory", [] { return new nex_OutOfMemoryException(nex_OutOfMemoryErr_Limit); }, ProductText),
  };
}

TEST(ExceptionReports, EveryClassReportsThrowsAndCopiesAlike) {
  for (Case const& c : Cases()) {
    SCOPED_TRACE(c.m_Name);
    std::unique_ptr<nex_Exception> e(c.m_Make());
    std::string text = c.m_Text();
    // One side is a std::string, so the contents are compared and not the pointers.
    EXPECT_EQ(e->AsString().c_str(), text);
    EXPECT_EQ(e->UserReport().c_str(), text);
    // There are two spaces after "file" because no location is set before the first throw.
    EXPECT_EQ(e->DeveloperReport().c_str(), "Exception: " + text + " in file  at line 0");
    EXPECT_EQ(e->DynTypeId(), c.m_TypeId);

    std::vector<cls_UidCatalogEntry*> uids = c.m_Uids(*e);
    ASSERT_EQ(uids.size(), 2u);
    // The base layer and the class layer each have a uid of their own.
    EXPECT_NE(uids[0], uids[1]);

    Caught caught = c.m_ThrowAndCatch(*e);
    EXPECT_TRUE(caught.m_AsConcrete);
    EXPECT_EQ(caught.m_Report, "Exception: " + text + " in file nex/impl/raising_source.cpp at line 12");
    EXPECT_EQ(caught.m_Uids, uids);

    try {
      // The second throw must carry its own location and not the one of the first. Caught as the
      // base class, the object still has the concrete type and the same uids.
      e->Throw("nex/impl/other_source.cpp", 40);
    } catch (nex_Exception& base) {
      EXPECT_EQ(base.DynTypeId(), c.m_TypeId);
      EXPECT_STREQ(base.GetFromFile().c_str(), "nex/impl/other_source.cpp");
      EXPECT_EQ(base.GetFromLine(), 40);
      EXPECT_EQ(c.m_Uids(base), uids);
    }

    std::unique_ptr<nex_Exception> copy(e->Copy());
    EXPECT_EQ(copy->DynTypeId(), c.m_TypeId);
    EXPECT_EQ(copy->AsString().c_str(), text);
    EXPECT_EQ(c.m_Uids(*copy), uids);

    // Built from the same recipe while the first object is still alive, so different entries show
    // that uids belong to one object and not to its class or contents.
    std::unique_ptr<nex_Exception> other(c.m_Make());
    std::vector<cls_UidCatalogEntry*> otherUids = c.m_Uids(*other);
    EXPECT_NE(otherUids[0], uids[0]);
    EXPECT_NE(otherUids[1], uids[1]);
  }
}

TEST(ExceptionReports, TypeIdsFollowTheFacilityTable) {
  // These numbers are written to the store as class ids, so a changed value would no longer match
  // data stored before.
  EXPECT_EQ(nex_Exception::TypeId(), 0x1f0001u);
  EXPECT_EQ(nex_TextException::TypeId(), 0x1f0002u);
  EXPECT_EQ(nex_CommandException::TypeId(), 0x1f0003u);
  EXPECT_EQ(nex_AssertException::TypeId(), 0x1f0004u);
  EXPECT_EQ(nex_ExitException::TypeId(), 0x1f0006u);
  EXPECT_EQ(nex_InvalidObjException::TypeId(), 0x1f0007u);
  EXPECT_EQ(nex_SystemErrorException::TypeId(), 0x1f0008u);
  EXPECT_EQ(nex_OutOfMemoryException::TypeId(), 0x1f0009u);
}

TEST(ExceptionReports, HolderUnsharesByCloningTheConcreteClass) {
  nex_ExceptionCow a(new nex_ExitException(atr_String(), 7));
  nex_ExceptionCow b(a);
  // Both holders share one exception until Get asks for write access; b then receives a clone and
  // a keeps the original. ConstGet does not unshare. The clone is still an exit exception, with
  // its code 7 and the uid of the original.
  nex_Exception& mine = b.Get();
  EXPECT_NE(&mine, &a.ConstGet());
  EXPECT_EQ(mine.DynTypeId(), nex_ExitException::TypeId());
  EXPECT_STREQ(mine.AsString().c_str(), "Exit code: 7");
  EXPECT_EQ(mine.GetUid().GetEntry(), a.ConstGet().GetUid().GetEntry());
}

}  // namespace
