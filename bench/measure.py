"""What the benchmarks share: a Terraform workspace that meters the provider, and the sandbox as a program.

A benchmark is an executable file in this folder; `make bench` runs each with the optimised build's folder as its argument.
Figures depend on the machine, so a missed goal is marked and fails nothing.
"""
import ctypes
import json
import os
import re
import resource
import shlex
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from contextlib import contextmanager
from pathlib import Path
from typing import NamedTuple


def built(name):
    """The path of a file in the build folder."""
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} BUILD_FOLDER")
    return Path(sys.argv[1]).resolve() / name


class Cost(NamedTuple):
    wall: float  # seconds for the whole command
    cpu: float  # seconds, of all the provider's processes
    share: float  # the provider's part of all CPU time; the rest is Terraform's
    memory: float  # megabytes, the peak of any one of the provider's processes


class Launch(NamedTuple):
    cpu: float
    memory: float


def report(name, cost, **goals):
    """Prints one line. The goals are upper limits, named after the members of Cost."""
    missed = "".join(f"   MISSED: {member} over {limit:g}" for member, limit in goals.items() if getattr(cost, member) > limit)
    print(f"{name:28} {cost.wall:6.2f} s   provider {cost.cpu:6.2f} s CPU = {cost.share:6.2%}   {cost.memory:4.0f} MB{missed}",
          flush=True)


def installed(provider, folder):
    """A copy of the provider, as a user's is. The pages that the linker leaves of its output are mapped in larger runs
    at each fault, which would add a megabyte or two to every launch."""
    copy = folder / provider.name
    shutil.copyfile(provider, copy)
    copy.chmod(0o755)
    return copy


class Workspace:
    def __init__(self, folder, source, provider, env):
        name = source.rpartition("/")[2]
        self.folder, self._usage = folder, folder / "usage"
        self.env = {"PATH": os.environ["PATH"], "HOME": str(folder), "CHECKPOINT_DISABLE": "1",
                    "TF_CLI_CONFIG_FILE": f"{folder}/cli.tfrc", **env}
        (folder / "installed").mkdir()
        self.provider = provider = installed(provider, folder / "installed")
        meter = shlex.join([str(built("bench/meter")), str(self._usage), str(provider)])
        self.write(f"terraform-provider-{name}", f"#!/bin/sh\nexec {meter}\n").chmod(0o755)
        self.write("cli.tfrc", 'provider_installation {\ndev_overrides {\n"%s" = "%s"\n}\n}\n' % (source, folder))
        self.write("versions.tf", 'terraform {\nrequired_providers {\n%s = { source = "%s" }\n}\n}\n' % (name, source))

    def write(self, name, text):
        (self.folder / name).write_text(text)
        return self.folder / name

    def terraform(self, *arguments):
        """Runs one command, which must succeed, and gives its Cost."""
        self._usage.write_text("")
        before, start = resource.getrusage(resource.RUSAGE_CHILDREN), time.monotonic()
        subprocess.run(["terraform", *arguments], cwd=self.folder, env=self.env, check=True, stdout=subprocess.DEVNULL)
        wall, after = time.monotonic() - start, resource.getrusage(resource.RUSAGE_CHILDREN)
        own = sum(launch.cpu for launch in self.launches())
        total = after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime
        return Cost(wall, own, own / total, max(launch.memory for launch in self.launches()))

    def launches(self):
        """The provider's processes of the latest command, in the order in which they ended."""
        rows = [map(float, line.split()) for line in self._usage.read_text().splitlines() if line[0].isdigit()]
        return [Launch(user + system, kilobytes / 1024) for user, system, kilobytes in rows]

    def apply(self, config):
        self.write("main.tf", config)
        return self.terraform("apply", "-auto-approve")

    def unchanged_plan(self, runs=3):
        """The median Cost of a plan, which must be empty."""
        return Cost(*map(statistics.median, zip(*(self.terraform("plan", "-detailed-exitcode") for _ in range(runs)))))


@contextmanager
def workspace(env=None, source="orbisk/orbisk", provider="terraform-provider-orbisk"):
    with tempfile.TemporaryDirectory() as folder:
        yield Workspace(Path(folder), source, built(provider), env or {})


# The toolkit's probe serves one type that a definition gives, and no product: it pays what gRPC, OpenSSL and the
# toolkit cost every launch, and is the reference against which goals of CPU time are set.
PROBE = {"source": "test/probe", "provider": "probe/terraform-provider-probe"}
ONE_TYPE = {"style": "plugin", "schema": {"a0": {"type": "string", "flags": "optional"}}, "create": [["id", "1"]]}


@contextmanager
def probe(definition=ONE_TYPE):
    """A workspace of the probe, serving `probe_thing` as the definition says."""
    with workspace(**PROBE) as here:
        here.env["PROBE_DEFINITION"] = str(here.write("definition.json", json.dumps(definition)))
        yield here


class Sandbox:
    def __init__(self, process):
        self._process, self.env = process, {}  # env points the provider at it
        while line := process.stdout.readline().strip():
            name, _, value = shlex.split(line)[1].partition("=")
            self.env[name] = value

    def counts(self):
        """{"requests": ..., "connections": ...} so far."""
        self._process.send_signal(signal.SIGUSR1)
        return {name: int(n) for name, n in (pair.split("=") for pair in self._process.stdout.readline().split())}


@contextmanager
def sandbox():
    with subprocess.Popen([built("orbisk-sandbox")], stdout=subprocess.PIPE, text=True) as process:
        try:
            yield Sandbox(process)
        finally:
            process.terminate()
    if process.returncode:
        sys.exit("the sandbox had complaints")


def cpu_seconds(pid):
    clock = ctypes.c_int()
    ctypes.CDLL(None).clock_getcpuclockid(pid, ctypes.byref(clock))
    return time.clock_gettime(clock.value)


def schema_call(provider="terraform-provider-orbisk", reference=False):
    """The CPU milliseconds that a fresh provider takes to give Terraform its schema, and its peak megabytes; or, as a
    reference, those of the probe serving one type.

    A whole launch also counts the provider's start and its TLS handshake. Here Terraform attaches to a provider that is
    already waiting, whose own clock is read. Such a connection has no TLS.
    """
    with (probe() if reference else workspace(provider=provider)) as here, \
            subprocess.Popen([here.provider, "-debug"], env=here.env, text=True, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL) as process:
        try:
            attach = next(line for line in process.stdout if "TF_REATTACH_PROVIDERS=" in line).split("'")[1]
            before = cpu_seconds(process.pid)
            subprocess.run(["terraform", "providers", "schema", "-json"], cwd=here.folder, check=True,
                           env=here.env | {"TF_REATTACH_PROVIDERS": attach}, stdout=subprocess.DEVNULL)
            peak = re.search(r"VmHWM:\s*(\d+)", Path(f"/proc/{process.pid}/status").read_text())[1]
            return (cpu_seconds(process.pid) - before) * 1000, int(peak) / 1024
        finally:
            process.terminate()


def schema_calls(provider="terraform-provider-orbisk", runs=9):
    """The median CPU milliseconds of the provider's schema call and of the reference's, taken in turns so that the
    machine's load weighs on both alike, and the provider's largest peak."""
    times, references, peaks = [], [], []
    for _ in range(runs):
        time, peak = schema_call(provider)
        times.append(time)
        peaks.append(peak)
        references.append(schema_call(reference=True)[0])
    return statistics.median(times), statistics.median(references), max(peaks)


def show_schema_call(name, figures, ratio, memory):
    """One line for schema_calls, whose goals are a ratio to the reference's CPU time and a peak in megabytes."""
    time, reference, peak = figures
    missed = "".join([f"   MISSED: CPU over {ratio:g} times" if time > ratio * reference else "",
                      f"   MISSED: memory over {memory:g}" if peak > memory else ""])
    print(f"{name:28} {time:.1f} ms CPU = {time / reference:.1f} times one type's {reference:.1f} ms, {peak:.0f} MB"
          f"{missed}", flush=True)
