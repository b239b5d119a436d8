#pragma once

namespace core {

// Something that wants to run whenever the message loop has nothing more urgent to do.
class IdleHandler {
  public:
    virtual ~IdleHandler() = default;
    // Runs once and tells whether it changed anything. A handler that changed nothing would change
    // nothing next time either, until something else changes: it is not run again until then.
    virtual bool Idle() = 0;
};

// Runs idle handlers as often as the message loop allows, after pending repaints, while they
// change something; once none does, it sleeps until it is woken.
class IdleService {
  public:
    virtual ~IdleService() = default;
    virtual void AddIdleHandler(IdleHandler& handler) = 0;
    virtual void RemoveIdleHandler(IdleHandler& handler) = 0;
    // Something changed that may change what the idle handlers do: they run again at once.
    virtual void Wake() = 0;
};

}  // namespace core
