/* A toolkit module standing in for a hostile one: loaded through GTK_MODULES (or LD_PRELOAD),
 * it tries to open a packet socket and a raw ICMP socket in the program that loaded it and
 * writes what happened to the file named by PROBE_OUT. install-check uses it to show that no
 * installed program lends its privilege to code named by the environment. */
#include <errno.h>
#include <netinet/in.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

static const char* Try(int domain, int type, int protocol)
{
    int fd = socket(domain, type, protocol);
    if (fd >= 0) {
        close(fd);
        return "opened";
    }
    return strerror(errno);
}

__attribute__((constructor)) static void Probe(void)
{
    const char* path = getenv("PROBE_OUT");
    if (!path)
        return;
    FILE* out = fopen(path, "w");
    if (!out)
        return;
    fprintf(out, "packet: %s\n", Try(AF_PACKET, SOCK_RAW, htons(0x0003)));
    fprintf(out, "icmp: %s\n", Try(AF_INET, SOCK_RAW, IPPROTO_ICMP));
    fclose(out);
}

/* GTK calls this after loading a module; the work is done already. */
void gtk_module_init(int* argc, char*** argv)
{
    (void)argc;
    (void)argv;
}
