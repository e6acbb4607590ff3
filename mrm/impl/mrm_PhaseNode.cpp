/*
 * Deletes a phase's subtree by recursion through the children, and finds a child or pool use by a
 * linear search that returns the first match in definition order.
 */
#include "mrm/impl/mrm_PhaseNode.h"

mrm_PhaseNode::~mrm_PhaseNode() {
  for (int i = 0; i < m_Children.Count(); ++i) delete m_Children.At(i);
}

mrm_PhaseNode* mrm_PhaseNode::FindChild(mrm_Label const& label) const {
  for (int i = 0; i < m_Children.Count(); ++i) {
    if (m_Children.At(i)->m_Label == label) return m_Children.At(i);
  }
  return nullptr;
}

mrm_PoolUse* mrm_PhaseNode::FindPoolUse(mrm_Label const& label) {
  for (int i = 0; i < m_PoolUses.Count(); ++i) {
    if (m_PoolUses.At(i).m_Label == label) return &m_PoolUses.At(i);
  }
  return nullptr;
}
