/*
 * Lets a utl_EnvironmentProvider answer the environment questions asked of plat/. A single static
 * Forwarder is registered there and passes each question to the provider it currently points to.
 */
#include "utl/utl_EnvironmentProvider.h"

#include <atomic>

#include "plat/plat_Environment.h"

utl_EnvironmentProvider::~utl_EnvironmentProvider() = default;

namespace {

// Hands plat/'s questions to the installed provider, or to the system's when
// a reader arrives just after the provider was taken out.
class Forwarder final : public plat_EnvironmentProvider {
 public:
  std::optional<std::string> Variable(char const* name) const override {
    // Loaded once into a local, so the null test and the call use the same provider even if
    // another thread exchanges it in between.
    utl_EnvironmentProvider const* p = m_Provider.load(std::memory_order_acquire);
    return p ? p->Variable(name) : plat_systemEnvironmentProvider().Variable(name);
  }
  std::vector<std::string> Variables() const override {
    utl_EnvironmentProvider const* p = m_Provider.load(std::memory_order_acquire);
    return p ? p->Variables() : plat_systemEnvironmentProvider().Variables();
  }
  std::optional<std::string> CurrentDirectory() const override {
    utl_EnvironmentProvider const* p = m_Provider.load(std::memory_order_acquire);
    return p ? p->CurrentDirectory() : plat_systemEnvironmentProvider().CurrentDirectory();
  }
  std::optional<std::string> DriveCurrentDirectory(int drive) const override {
    utl_EnvironmentProvider const* p = m_Provider.load(std::memory_order_acquire);
    return p ? p->DriveCurrentDirectory(drive) : plat_systemEnvironmentProvider().DriveCurrentDirectory(drive);
  }
  utl_EnvironmentProvider const* Exchange(utl_EnvironmentProvider const* provider) {
    return m_Provider.exchange(provider, std::memory_order_acq_rel);
  }

 private:
  // Not owned: the provider must outlive every call that may still be using it. Null selects the
  // system's provider.
  std::atomic<utl_EnvironmentProvider const*> m_Provider{nullptr};
};

Forwarder s_Forwarder;

}  // namespace

utl_EnvironmentProvider const* utl_setEnvironmentProvider(utl_EnvironmentProvider const* provider) {
  // The exchange comes before the registration, so plat/ never receives a forwarder that is still
  // waiting for its first provider. The previous pointer is returned so that the caller can put it
  // back.
  utl_EnvironmentProvider const* previous = s_Forwarder.Exchange(provider);
  plat_setEnvironmentProvider(provider ? &s_Forwarder : nullptr);
  return previous;
}
