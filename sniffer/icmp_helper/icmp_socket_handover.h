#pragma once
// How vantel-icmp-socket hands its raw ICMP socket to the program that started it. The helper
// is started with one argument, the dotted IPv4 address to bind (empty for every interface), and
// with one end of a Unix stream socket pair as its standard input; it sends exactly one
// HandoverReply over it, carrying the socket as SCM_RIGHTS when `error` is 0, and ends.
// Shared by the helper and the engine; plain C types, as the helper links nothing else of ours.

namespace vantel {

inline constexpr const char* IcmpHelperName = "vantel-icmp-socket";
inline constexpr int IcmpHelperChannel = 0;

struct HandoverReply {
    int error;  ///< 0 with the socket attached, else the errno of the step that failed
};

}  // namespace vantel
