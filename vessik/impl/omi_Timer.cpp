/*
 * Adds finished spans into m_Elapsed and keeps the open span's start in m_StartedAt, which counts
 * only while m_Running is set.
 */
#include "vessik/omi_Timer.h"

using Clock = std::chrono::steady_clock;

omi_Timer::omi_Timer() : m_Elapsed(Clock::duration::zero()), m_StartedAt(), m_Running(false) {}

void omi_Timer::Reset() {
  m_Elapsed = Clock::duration::zero();
  m_Running = false;
}

void omi_Timer::Start() {
  // Taking a new start time here would lose the span already under way.
  if (m_Running) return;
  m_StartedAt = Clock::now();
  m_Running = true;
}

void omi_Timer::Stop() {
  if (!m_Running) return;
  m_Elapsed += Clock::now() - m_StartedAt;
  m_Running = false;
}

double omi_Timer::GetElapsedTime() const {
  Clock::duration total = m_Elapsed;
  if (m_Running) total += Clock::now() - m_StartedAt;
  return std::chrono::duration<double>(total).count();
}
