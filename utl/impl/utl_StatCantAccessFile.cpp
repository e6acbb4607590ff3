/*
 * An exception type that stays itself when passed on: Propagate throws and Copy allocates a
 * utl_StatCantAccessFile, so neither cuts it down to its base.
 */
#include "utl/utl_StatCantAccessFile.h"

utl_StatCantAccessFile::utl_StatCantAccessFile(atr_String const& text) : utl_StatException(text) {}

utl_StatCantAccessFile::utl_StatCantAccessFile(utl_StatCantAccessFile const& o) : utl_StatException(o) {}

utl_StatCantAccessFile::~utl_StatCantAccessFile() {}

void utl_StatCantAccessFile::Propagate() const { throw utl_StatCantAccessFile(*this); }

nex_Exception* utl_StatCantAccessFile::Copy() const { return new utl_StatCantAccessFile(*this); }
