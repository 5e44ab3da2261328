#pragma once
// hbScopedFlag: sets a flag for as long as it lives and clears it however the scope ends.
class hbScopedFlag {
public:
    explicit hbScopedFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~hbScopedFlag() { m_flag = false; }
    hbScopedFlag(const hbScopedFlag&) = delete;
    hbScopedFlag& operator=(const hbScopedFlag&) = delete;

private:
    bool& m_flag;
};
