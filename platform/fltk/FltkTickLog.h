#pragma once

// A measurement of the benchmark builds (-DGLACIMO_TICK_LOG=ON), never of the programs that ship:
// with GLACIMO_TICK_LOG=path in the environment, every tick appends the steady clock's time in
// microseconds to that file, for bench/pacing.sh. Elsewhere it does nothing.
#ifdef GLACIMO_TICK_LOG
void FltkLogTick();
#else
inline void FltkLogTick() {}
#endif
