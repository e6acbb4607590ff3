/*
 * Supplies a small concrete exception for tests that need one to throw, clone or print, carrying a
 * journal text given at construction and a fixed Python type name.
 */
#ifndef TESTS_NEX_NEX_TEST_SUPPORT_H
#define TESTS_NEX_NEX_TEST_SUPPORT_H

#include "nex/nex_CommandException.h"

// A concrete command error, as the subsystems above define them.
class test_CommandException : public nex_CommandException {
 public:
  explicit test_CommandException(char const* journal) : m_Journal(journal) {}
  // Throws a copy with its concrete type kept.
  void Propagate() const override { throw test_CommandException(*this); }
  nex_Exception* Copy() const override { return new test_CommandException(*this); }
  atr_String JournalMessage() const override { return m_Journal; }
  cow_String PythonType() const override { return cow_String("CommandError"); }

 private:
  atr_String m_Journal;
};

#endif
