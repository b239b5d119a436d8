#pragma once

namespace core {

// Something that wants to run whenever the message loop has nothing more urgent to do.
class IdleHandler {
  public:
    virtual ~IdleHandler() = default;
    virtual void Idle() = 0;
};

// Runs idle handlers as often as the message loop allows, after pending repaints.
class IdleService {
  public:
    virtual ~IdleService() = default;
    virtual void AddIdleHandler(IdleHandler& handler) = 0;
    virtual void RemoveIdleHandler(IdleHandler& handler) = 0;
};

}  // namespace core
