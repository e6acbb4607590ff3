#ifndef TESTS_PLAT_PLAT_VARIABLES_PROVIDER_H
#define TESTS_PLAT_PLAT_VARIABLES_PROVIDER_H

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "plat/plat_Environment.h"

// The test's own variables and nothing else, installed in the platform
// library's seam for the provider's lifetime. The plat tests link that
// library themselves, so the exported setter would reach another copy.
class plat_VariablesProvider : public plat_EnvironmentProvider {
 public:
  plat_VariablesProvider() { m_Previous = plat_setEnvironmentProvider(this); }
  explicit plat_VariablesProvider(std::map<std::string, std::string> initial) : plat_VariablesProvider() {
    values = std::move(initial);
  }
  plat_VariablesProvider(plat_VariablesProvider const&) = delete;
  plat_VariablesProvider& operator=(plat_VariablesProvider const&) = delete;
  ~plat_VariablesProvider() override { plat_setEnvironmentProvider(m_Previous); }

  std::optional<std::string> Variable(char const* name) const override {
    auto const found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  }
  std::vector<std::string> Variables() const override {
    std::vector<std::string> all;
    for (auto const& [name, value] : values) all.push_back(name + "=" + value);
    return all;
  }
  std::optional<std::string> CurrentDirectory() const override { return std::nullopt; }
  std::optional<std::string> DriveCurrentDirectory(int) const override { return std::nullopt; }

  std::map<std::string, std::string> values;

 private:
  plat_EnvironmentProvider const* m_Previous = nullptr;
};

#endif
