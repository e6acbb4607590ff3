/*
 * Throws uti exceptions through their own Throw method and checks what arrives in the handlers.
 * The thrown object must keep its concrete class, its uid catalog entries, its text and the place
 * given to Throw, also when the caller holds only a base pointer. Copy is held to the same rule
 * for class, uid and text. A handler that never runs would check nothing, so each test also
 * records that its handlers were reached.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "nex/nex_CommandException.h"
#include "nex/nex_TextException.h"
#include "uti/uti_CmdFailedException.h"
#include "uti/uti_IOErrorException.h"
#include "uti/uti_InterruptedException.h"
#include "uti/uti_NotExecutableException.h"
#include "uti/uti_NotOnPathException.h"
#include "uti/uti_OdmException.h"
#include "uti/uti_PreCheckFileException.h"
#include "uti/uti_XypException.h"
#include "uti_library_test.h"

namespace {

class ExceptionThrow : public UtiLibraryTest {};

// Collects one catalog entry for each class from nex_Exception down to uti_PreCheckFileException.
// The qualified calls reach the base versions that the derived class hides. Entries are compared
// as pointers, so equal lists mean the very same entries.
std::vector<cls_UidCatalogEntry*> PreCheckUids(uti_PreCheckFileException const& e) {
  return {e.nex_Exception::GetUid().GetEntry(), e.nex_CommandException::GetOwnUid().GetEntry(),
          e.uti_IOErrorException::GetOwnUid().GetEntry(), e.GetOwnUid().GetEntry()};
}

TEST_F(ExceptionThrow, PreCheckErrorIsCaughtAsItsBasesWithItsIdentity) {
  uti_PreCheckFileException raised(uti_PreCheckFileException::e_FileNotFound, cow_String("a.txt"));
  // Taken before the throw, to be compared with those of the object that arrives.
  std::vector<cls_UidCatalogEntry*> const uids = PreCheckUids(raised);
  int line = 0;
  int caught = 0;
  try {
    // Keep this directly above the Throw, so that the number is that of the throwing line. The
    // report is compared with the value passed in.
    line = __LINE__ + 1;
    raised.Throw(__FILE__, line);
  } catch (uti_IOErrorException const& io) {
    ++caught;
    EXPECT_EQ(io.DynTypeId(), 0x20021u);
    // If only the IOError part had been thrown, this reference cast would throw std::bad_cast.
    auto const& e = dynamic_cast<uti_PreCheckFileException const&>(io);
    EXPECT_EQ(PreCheckUids(e), uids);
    EXPECT_EQ(std::string(io.DeveloperReport().c_str()),
              "Exception: IOError: a.txt: File not found in file " + std::string(__FILE__) + " at line " +
                  std::to_string(line));
  }
  try {
    // The same object is thrown a second time, so Throw must leave it usable. This handler sits
    // one base higher.
    raised.Throw(__FILE__, line);
  } catch (nex_CommandException const& command) {
    ++caught;
    EXPECT_EQ(command.DynTypeId(), 0x20021u);
    EXPECT_EQ(PreCheckUids(dynamic_cast<uti_PreCheckFileException const&>(command)), uids);
  }
  EXPECT_EQ(caught, 2);
}

// Throw and Copy make the concrete class, whatever the static type.
TEST_F(ExceptionThrow, PropagateAndCopyKeepTheConcreteClass) {
  // Each maker returns a base pointer, so the loop below knows the concrete class only through
  // virtual calls and typeid.
  std::function<nex_Exception*()> const makers[] = {
      [] { return new uti_IOErrorException(cow_String("read"), 5, cow_String("f")); },
      [] { return new uti_PreCheckFileException(uti_PreCheckFileException::e_IsDirectory, cow_String("d")); },
      [] { return new uti_OdmException(cow_String("l"), 1, cow_String("a"), cow_String("b")); },
      [] { return new uti_XypException(atr_String("x"), 3, cow_String("a"), cow_String("b")); },
      [] { return new uti_CmdFailedException(0); },
      [] { return new uti_InterruptedException(2); },
      [] { return new uti_NotOnPathException(cow_String("p")); },
      [] { return new uti_NotExecutableException(cow_String("q")); },
  };
  for (auto const& make : makers) {
    std::unique_ptr<nex_Exception> original(make());
    SCOPED_TRACE(typeid(*original).name());
    // The caller owns what Copy returns, hence the unique_ptr.
    std::unique_ptr<nex_Exception> copy(original->Copy());
    EXPECT_EQ(typeid(*copy), typeid(*original));
    EXPECT_EQ(copy->GetUid().GetEntry(), original->GetUid().GetEntry());
    EXPECT_STREQ(copy->AsString().c_str(), original->AsString().c_str());
    bool thrown = false;
    try {
      // An invented place, which shows that GetFromFile repeats the argument and not the real
      // source file.
      original->Throw("uti/thrown.cpp", 9);
    } catch (nex_Exception const& caught) {
      thrown = true;
      // typeid on a reference to a polymorphic class gives the dynamic type. It is a stronger
      // check than DynTypeId, which is the same for both lookup errors.
      EXPECT_EQ(typeid(caught), typeid(*original));
      EXPECT_EQ(caught.GetUid().GetEntry(), original->GetUid().GetEntry());
      EXPECT_EQ(caught.DynTypeId(), original->DynTypeId());
      EXPECT_STREQ(caught.GetFromFile().c_str(), "uti/thrown.cpp");
    }
    EXPECT_TRUE(thrown);
  }
}

TEST_F(ExceptionThrow, LookupErrorsAreCaughtAsTextExceptions) {
  int caught = 0;
  try {
    // The temporary is destroyed while the stack unwinds, so the handler works on an exception
    // object of its own.
    uti_NotOnPathException(cow_String("gcc")).Throw(__FILE__, __LINE__);
  } catch (nex_TextException const& e) {
    ++caught;
    EXPECT_STREQ(e.AsString().c_str(), "gcc not found in PATH.");
  }
  try {
    uti_NotExecutableException(cow_String("x")).Throw(__FILE__, __LINE__);
  } catch (uti_NotExecutableException const& e) {
    ++caught;
    EXPECT_STREQ(e.AsString().c_str(), "x is not executable.");
  }
  EXPECT_EQ(caught, 2);
}

}  // namespace
