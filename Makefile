# The everyday commands, over the presets of CMakePresets.json.
#
#   make           the optimised provider, build/terraform-provider-orbisk, and the toolkit's probe
#   make install   puts the provider, stripped as a release has it, where a plain `terraform init` finds it
#   make release   packs it in build/release/ as a mirror serves it, and as a registry does but for a signature
#   make demo      takes a small DNS configuration through plan, apply and destroy, against the sandbox
#   make sandbox   serves the sandbox, the platform's stand-in, until Ctrl-C; it first prints the environment to use it
#   make test      builds and runs every test
#   make sanitize  runs the shared layers' tests under AddressSanitizer and UBSan
#   make docs      writes the reference in docs/; `make check-docs` only fails when a page is stale (as one that
#                  leaves unsaid which changes replace the object, or which values an attribute takes) or leaves
#                  an attribute, a block, a member of an object type or its type undescribed
#   make bench     runs the benchmarks of bench/; `make bench BENCH=launch` runs bench/launch.py alone
#   make fuzz      fuzzes the MessagePack and JSON decoders, each for FUZZ_SECONDS
#   make lint      runs clang-tidy over src/
#   make format    formats the C++ sources; `make check-format` only checks
#   make clean     removes build/
#
# Each installs the Debian packages that it lacks.

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 120
PLUGIN_DIR ?= $(HOME)/.terraform.d/plugins

# The date that a build may record is that of the last commit, so that two builds of one commit agree.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif

VERSION = $(shell sed -n 's/.*kProviderVersion = "\(.*\)";/\1/p' src/core/version.h)
PLATFORM = linux_$(shell dpkg --print-architecture)
SHARED_LAYERS = base toolkit apiclient core
FUZZERS = message_pack_fuzzer json_fuzzer
SOURCES = find src tests bench -name '*.h' -print0 -o -name '*.cpp' -print0

# $(call build,<folder>,<targets>)
build = cmake --build $(1) --parallel $(JOBS) --target $(2)
# $(call run_tests,<folder>)
run_tests = ctest --test-dir $(1) --parallel $(JOBS) --output-on-failure --no-tests=error

.PHONY: all install release demo test sanitize docs check-docs bench fuzz lint format check-format clean packages terraform
.PHONY: sandbox configure-release configure-dev configure-sanitize
.NOTPARALLEL:

all: configure-release
	$(call build,build,terraform-provider-orbisk terraform-provider-probe)

install: configure-release
	$(call build,build,terraform-provider-orbisk)
	install -D --strip build/terraform-provider-orbisk \
	  "$(PLUGIN_DIR)/registry.terraform.io/orbisk/orbisk/$(VERSION)/$(PLATFORM)/terraform-provider-orbisk_v$(VERSION)"

release: configure-release
	$(call build,build,terraform-provider-orbisk)
	@rm -rf build/release
	@python3 -B scripts/release.py build/terraform-provider-orbisk $(VERSION) $(PLATFORM) build/release

demo: terraform configure-dev
	$(call build,build/dev,terraform-provider-orbisk orbisk-sandbox)
	@build/dev/orbisk-sandbox examples/demo/run build/dev/terraform-provider-orbisk $(VERSION)

sandbox: configure-dev
	$(call build,build/dev,orbisk-sandbox)
	@echo "The sandbox holds everything in memory, and forgets it when it stops. Paste these lines into another shell:"
	@build/dev/orbisk-sandbox

test: terraform configure-dev
	$(call build,build/dev,all)
	$(call run_tests,build/dev)

sanitize: terraform configure-sanitize
	$(call build,build/sanitize,$(SHARED_LAYERS:%=tests/%/all))
	@set -e; for layer in $(SHARED_LAYERS); do $(call run_tests,build/sanitize/tests/$$layer); done

docs check-docs: terraform configure-dev
	$(call build,build/dev,terraform-provider-orbisk)
	python3 -B scripts/docs/generate.py build/dev/terraform-provider-orbisk $(if $(filter check-docs,$@),--check)

BENCHMARKS = $(if $(BENCH),bench/$(BENCH).py,$$(find bench -maxdepth 1 -type f -executable | sort))
ifneq ($(BENCH),)
ifeq ($(wildcard bench/$(BENCH).py),)
$(error There is no benchmark bench/$(BENCH).py; bench/README.md lists them)
endif
endif

bench: terraform all
	$(call build,build,orbisk-sandbox large-catalogue-provider domain-read meter)
	@set -e; for benchmark in $(BENCHMARKS); do $$benchmark build; done

fuzz:
	@scripts/install-packages clang
	cmake --preset fuzz --log-level=WARNING
	$(call build,build/fuzz,$(FUZZERS))
	@set -e; for fuzzer in $(FUZZERS); do \
	  mkdir -p build/fuzz/corpus/$$fuzzer; \
	  build/fuzz/tests/fuzz/$$fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 -artifact_prefix=build/fuzz/ \
	    build/fuzz/corpus/$$fuzzer tests/fuzz/seeds; done

lint: configure-dev
	@scripts/install-packages clang
	$(call build,build/dev,toolkit_proto)
	run-clang-tidy-19 -quiet -j $(JOBS) -p build/dev '^$(CURDIR)/src/'

format: packages
	$(SOURCES) | xargs -0 -n 50 -P $(JOBS) clang-format-19 -i

check-format: packages
	$(SOURCES) | xargs -0 -n 50 -P $(JOBS) clang-format-19 --dry-run -Werror

clean:
	rm -rf build

configure-release configure-dev configure-sanitize: configure-%: packages
	cmake --preset $* --log-level=WARNING

packages:
	@scripts/install-packages

terraform:
	@command -v terraform >/dev/null || { \
	  echo "Terraform is not on the PATH. Install it (the tests are run with version 1.11): https://developer.hashicorp.com/terraform/install" >&2; \
	  exit 1; }
