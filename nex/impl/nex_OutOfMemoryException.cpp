/*
 * Reports memory exhaustion with texts that are translated ahead of time and shared by all
 * instances. CreateMessages builds a product text and a generic one, and FreeMessages drops them;
 * in between, JournalMessage and AsString return the product text, not the instance's own m_Msg.
 * Constructing, reading and storing an exception therefore all exchange text with this shared
 * state, and each use checks first that it exists.
 */
#include "nex/nex_OutOfMemoryException.h"

#include "cls/cls_ClassRegistrar.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_TypeAdapter.h"
#include "cls/cls_WriteVisitor.h"
#include "nex/impl/nex_startLayerWrite.h"
#include "typ/atr_TranslateFormat.h"

static char const s_ProductText[] =
    "*** Error: An out of memory error occurred, or the Fenmar/ZEL memory limit was reached.\n"
    " \n"
    "If the application ran out of memory, create backup copies of your Fenmar/ZEL databases and then try to "
    "save them: a database may be corrupted if an out of memory error occurs while it is saved.\n"
    " \n"
    "To change the Fenmar/ZEL memory limit at once, set the memory limit in megabytes with the corresponding "
    "command of the scripting command line.\n"
    " \n"
    "To change the value for later runs of Fenmar/ZEL, edit the environment file \"fenmar_v6.env\" as the setup "
    "documentation describes.\n"
    " \n"
    "It is recommended to exit and restart Fenmar/ZEL.\n"
    " \n"
    "On 32-bit versions of Windows, the boot option \"/3GB /userva=SizeInMBytes\" increases the amount of memory "
    "that Fenmar/ZEL can use. Please refer to Microsoft's documentation for more detailed information.\n"
    " \n"
    "Alternatively, if you have access to a 64-bit operating system, you can run Fenmar/ZEL there, where the "
    "memory is not limited to 2 or 3GB.\n";

static char const s_GenericText[] =
    "*** Error: An out of memory error occurred. On 32-bit versions of Windows, you can use the boot option "
    "/3GB /userva=SizeInMBytes to increase the amount of memory that can be used by the application. Please "
    "refer to Microsoft's documentation for more detailed information. Alternatively, if you have access to a "
    "64-bit operating system, you can try running the application there, where the memory is not limited to 2 "
    "or 3GB. \n";

// Both are owned here and null outside the span from CreateMessages to FreeMessages.
static atr_String* s_Product = nullptr;
static atr_String* s_Generic = nullptr;

static cls_FieldHandle const& MsgField() {
  static cls_FieldHandle const field("m_Msg", 0);
  return field;
}

static cls_FieldHandle const& ErrField() {
  static cls_FieldHandle const field("m_Err", 1);
  return field;
}

static atr_String* NewMessage(char const* text) {
  atr_String* message = new atr_String();
  // The text itself serves as the format and no arguments follow, so it must not contain
  // conversions such as %s.
  message->append(atr_TranslateFormat(text));
  return message;
}

void nex_OutOfMemoryException::CreateMessages() {
  // Makes a repeated call release the earlier pair; it also discards whatever constructors had
  // appended to them.
  FreeMessages();
  s_Product = NewMessage(s_ProductText);
  s_Generic = NewMessage(s_GenericText);
}

void nex_OutOfMemoryException::FreeMessages() {
  delete s_Product;
  // The null matters: the other methods test the pointer, and a second FreeMessages then deletes
  // nothing.
  s_Product = nullptr;
  delete s_Generic;
  s_Generic = nullptr;
}

// Hands out the shared object itself, which may be null. The caller must not delete it, and the
// pointer is dead after the next CreateMessages or FreeMessages.
atr_String* nex_OutOfMemoryException::GetOutOfMemoryMsgGeneric() { return s_Generic; }

nex_OutOfMemoryException::nex_OutOfMemoryException(nex_OutOfMemoryErrEnm err)
    : nex_Exception(), m_Msg(), m_Err(err), m_Uid() {}

nex_OutOfMemoryException::nex_OutOfMemoryException(atr_String const& msg, nex_OutOfMemoryErrEnm err)
    : nex_Exception(), m_Msg(msg), m_Err(err), m_Uid() {
  // The addition goes into the shared texts because JournalMessage shows those; m_Msg holds just
  // the addition until DBWrite replaces it.
  if (s_Product) s_Product->append(msg);
  if (s_Generic) s_Generic->append(msg);
}

// Leaves the shared texts alone, so the copies made by Propagate and Copy do not append the
// message again.
nex_OutOfMemoryException::nex_OutOfMemoryException(nex_OutOfMemoryException const& o)
    : nex_Exception(o), m_Msg(o.m_Msg), m_Err(o.m_Err), m_Uid(o.m_Uid) {}

nex_OutOfMemoryException::nex_OutOfMemoryException(cls_ReadVisitor const& visitor)
    : nex_Exception(cls_ReadVisitor(visitor)),
      m_Msg(visitor.Read(MsgField(), atr_String(0))),
      m_Err(static_cast<nex_OutOfMemoryErrEnm>(visitor.ReadEnum(ErrField()))),
      m_Uid(visitor.GetUid()) {
  // The stored text replaces the shared product text, so that JournalMessage shows it, for every
  // other instance too. The generic text keeps its value.
  if (s_Product) *s_Product = m_Msg;
}

nex_OutOfMemoryException::~nex_OutOfMemoryException() {}

atr_String nex_OutOfMemoryException::JournalMessage() const { return s_Product ? *s_Product : atr_String(); }

cow_String nex_OutOfMemoryException::PythonType() const { return cow_String("OutOfMemory"); }

atr_String nex_OutOfMemoryException::AsString() const { return JournalMessage(); }

void nex_OutOfMemoryException::Propagate() const { throw nex_OutOfMemoryException(*this); }

nex_Exception* nex_OutOfMemoryException::Copy() const { return new nex_OutOfMemoryException(*this); }

uint32_t nex_OutOfMemoryException::DynTypeId() const { return TypeId(); }

void nex_OutOfMemoryException::DBWrite(cls_WriteVisitor const& visitor) const {
  // Takes the complete shared text into m_Msg, which is what gets stored. This happens even if the
  // layer is then not opened.
  if (s_Product) m_Msg = *s_Product;
  if (!nex_startLayerWrite(visitor, TypeId(), m_Uid, *this)) return;
  visitor.Write(MsgField(), m_Msg);
  // The code goes out through WriteEnum and comes back through ReadEnum, though the metadata
  // declares it as an int.
  visitor.WriteEnum(ErrField(), m_Err);
}

void nex_OutOfMemoryException::InitClassMetadata(cls_ClassRegistrar& registrar) {
  cls_ClassMetadata* md =
      new cls_TypeAdapter<nex_OutOfMemoryException>("nex_OutOfMemoryException", 871, nex_Exception::TypeId());
  md->AddAttribute(MsgField(), cls_AttrTrString, 1, cls_NoCollection);
  md->AddAttribute(ErrField(), cls_AttrInt, 1, cls_NoCollection);
  registrar.AddClassMD(md);
}
