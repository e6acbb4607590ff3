! Calls the command-line entry points as a Fortran program does: names and
! buffers are blank-padded CHARACTER variables, results come back through
! the last argument. The store holds -count 42 -name abcde -flag.
subroutine check_entry_points(failures) bind(C, name="check_entry_points")
  use iso_c_binding, only: c_int
  implicit none
  integer(c_int), intent(out) :: failures
  character(len=16) :: name
  character(len=8) :: buffer
  character(len=3) :: small
  integer :: result
  external :: utl_commandlineinteger, utl_commandlineismember, utl_commandlinestring

  failures = 0

  name = 'count'
  result = -1
  call utl_commandlineinteger(name, result)
  call expect(result == 42, 'integer of count')
  name = 'missing'
  result = -1
  call utl_commandlineinteger(name, result)
  call expect(result == 0, 'integer of a missing option')

  name = '   flag'
  result = -1
  call utl_commandlineismember(name, result)
  call expect(result == 0, 'a present option answers 0')
  name = 'missing'
  call utl_commandlineismember(name, result)
  call expect(result == 1, 'a missing option answers 1')

  name = 'name'
  buffer = '########'
  call utl_commandlinestring(name, buffer, result)
  call expect(result == 5 .and. buffer == 'abcde   ', 'string into 8 characters')
  small = '###'
  call utl_commandlinestring(name, small, result)
  call expect(result == 0 .and. small == '###', 'string into 3 characters')

contains

  subroutine expect(ok, what)
    logical, intent(in) :: ok
    character(len=*), intent(in) :: what
    if (.not. ok) then
      print '(a,a)', 'FAILED: ', what
      failures = failures + 1
    end if
  end subroutine expect
end subroutine check_entry_points
