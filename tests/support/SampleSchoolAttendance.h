#pragma once
// Card-punch attendance and leave requests of the sample school (the
// "attendance" section of resources/SampleSchool.json): the commands of the
// module "attendance", answered for the role that sent them.
//
// The section holds "sums" (by class id: the day sums "amgo", "amback",
// "pmgo", "pmback", "nightgo", "nightback" of every day), "names" (by class
// id, then by section "1" to "3": the names behind the sums), "punches" (by
// student id: the sections "am", "pm", "night", each {"go", "leave"} as
// "HH:mm" of the asked day in the device's zone), "leaves" (the leave
// requests: {"id", "parent" (a person id of the address book), "classId",
// "content", "status", "agent", "minutesAgo" (filed), "startInMinutes" and
// "lengthMinutes" (the period, from the back end's start)}) and "records"
// (the items of the lists no screen asks for, by command number).
//
// Leave lists page by "dt" (older than it) and "pageSize", newest first:
// type 1 the unviewed requests of the teacher's classes, 2 all of them
// filed between "begin" and the end of the day of "end", 3 the parent's own,
// 4 those the teacher filed. Acknowledging, cancelling and new requests
// change the lists while the back end runs; a parent's request needs a
// password, a teacher's request one leave per chosen parent's child.
//
// Every command needs the caller's own session; any other request gets the
// expired-session reply. Thread-safe.
#include <nlohmann/json_fwd.hpp>

namespace quv::test {

class TestBackend;
struct SampleRoster;

// Registers the attendance commands on the back end (whose reply transform is set).
void serveSampleAttendance(TestBackend& backend, const nlohmann::json& section, const SampleRoster& roster);

}  // namespace quv::test
