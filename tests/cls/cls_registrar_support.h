/*
 * Gives the registrar tests metadata whose destructor leaves a count, and class names derived from
 * ids.
 */
#ifndef TESTS_CLS_CLS_REGISTRAR_SUPPORT_H
#define TESTS_CLS_CLS_REGISTRAR_SUPPORT_H

#include <cstdint>
#include <string>

#include "cls/cls_ClassMetadata.h"

// Metadata that counts its deletions, to see which registration survives.
class CountedMetadata : public cls_ClassMetadata {
 public:
  CountedMetadata(char const* name, uint32_t classId, int32_t version, uint32_t baseId = 1)
      : cls_ClassMetadata(cow_String(name), classId, version, nullptr, baseId) {}
  ~CountedMetadata() override { ++s_Deleted; }

  // Shared by all instances, so compare it with a value taken beforehand.
  static inline int s_Deleted = 0;
};

// For example, 7 gives "class_7".
inline std::string NameOf(uint32_t classId) { return "class_" + std::to_string(classId); }

#endif
