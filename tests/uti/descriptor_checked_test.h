#ifndef TESTS_UTI_DESCRIPTOR_CHECKED_TEST_H
#define TESTS_UTI_DESCRIPTOR_CHECKED_TEST_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "open_descriptors.h"
#include "uti_library_test.h"

// A test with the library started and a temporary directory of its own,
// which checks that it leaves no descriptor open.
class DescriptorCheckedTest : public UtiLibraryTest {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/plintor-utiXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    m_Dir = tmpl;
    m_OpenDescriptors = OpenDescriptors();
  }
  void TearDown() override {
    std::filesystem::remove_all(m_Dir);
    EXPECT_EQ(SettledDescriptors(), m_OpenDescriptors);
  }
  // The count to compare once the test is over.
  virtual int SettledDescriptors() const { return OpenDescriptors(); }

  static int OpenDescriptors() { return plintor_CountOpenDescriptors(); }
  std::string File(char const* name) const { return m_Dir + "/" + name; }
  static std::string Read(std::string const& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  std::string m_Dir;
  int m_OpenDescriptors = 0;
};

#endif
